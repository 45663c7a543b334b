/*
 * Tests for the shop's product and category cells and for the category slider that loads its
 * categories from a fixture server. They cover how a product cell renders its price and name, that
 * a reused cell or tile without a picture is emptied, that the slider sends a single request for
 * ten categories and retries after a failure, and that tiles are squares as tall as the strip.
 * init restarts the shop API against the fixture server and routes the categories fixture before
 * each test.
 */
#include "../ShopFetch.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/ui/ImageView.h"
#include "shop/api/WooOS.h"
#include "shop/screens/CategoryCell.h"
#include "shop/screens/CategorySlider.h"
#include "shop/screens/ProductCell.h"

#include <QApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString kCategories = u"/shop/wp-json/wc/v3/products/categories"_s;

} // namespace

class ShopCellsTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    std::unique_ptr<CategorySlider> handedOutSlider(int stripHeight = 100)
    {
        // Brings a slider to the point where its first load is asked for: sized 375 wide by
        // stripHeight, shown, its collection configured, then loadCategoriesIfNeeded.
        auto slider = std::make_unique<CategorySlider>();
        slider->resize(375, stripHeight);
        slider->show();
        slider->configureCollection();
        slider->loadCategoriesIfNeeded();
        return slider;
    }

private Q_SLOTS:
    void init()
    {
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        server.routeFile(kCategories, u"shop/categories.json"_s);
        server.clearLog();
    }

    void priceShowsTheSale_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("regular");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("rich");
        // On sale, the regular price comes first, then the sale price, in rich text. At full price
        // or with no regular price, only the price is shown as plain text. With no price at all,
        // the label is empty.
        QTest::newRow("on sale") << "8"
                                 << "10"
                                 << "$10.00 $8.00" << true;
        QTest::newRow("full price") << "10"
                                    << "10"
                                    << "$10.00" << false;
        QTest::newRow("unset regular price") << "8"
                                             << ""
                                             << "$8.00" << false;
        QTest::newRow("no price") << QString() << "10"
                                  << "" << false;
    }

    void priceShowsTheSale()
    {
        QFETCH(QString, price);
        QFETCH(QString, regular);
        QFETCH(QString, shown);
        QFETCH(bool, rich);
        ProductCell cell;
        cell.product = std::make_shared<WooProduct>();
        // A null QString stands for a price never set, unlike the empty regular price, which is
        // still parsed.
        if (!price.isNull())
            cell.product->priceAmount = Money::fromJson(price);
        cell.product->regularPriceAmount = Money::fromJson(regular);
        // The name contains markup so the test can check that the caption stays plain text and
        // shows "<b>" literally.
        cell.product->name = u"Mug <b>"_s;
        cell.configure();
        QTextDocument document;
        document.setHtml(cell.commentLabel()->text());
        // Rich rows compare the text of the parsed HTML; plain rows compare the label's raw text.
        QCOMPARE(rich ? document.toPlainText() : cell.commentLabel()->text(), shown);
        QCOMPARE(cell.commentLabel()->textFormat(), rich ? Qt::RichText : Qt::PlainText);
        QCOMPARE(cell.captionLabel()->text(), u"Mug <b>"_s);
        QCOMPARE(cell.captionLabel()->textFormat(), Qt::PlainText);
        if (rich) {
            // The first fragment of the first block is the regular price, which must be struck
            // through and pure red.
            const QTextCharFormat struck = document.begin().begin().fragment().charFormat();
            QVERIFY(struck.fontStrikeOut());
            QCOMPARE(struck.foreground().color().red(), 255);
        }
    }

    void aReusedTileWithoutPictureIsEmpty()
    {
        ProductCell cell;
        // A 4x4 image is set first, as on a reused cell; configuring with a product or category
        // that has no picture must clear it.
        cell.imageView()->setImage(QImage(4, 4, QImage::Format_RGB32));
        cell.product = std::make_shared<WooProduct>();
        cell.configure();
        QVERIFY(cell.imageView()->image().isNull());

        CategoryCell tile;
        tile.imageView()->setImage(QImage(4, 4, QImage::Format_RGB32));
        tile.category = std::make_shared<WooProductCategory>();
        tile.category->name = u"Mugs"_s;
        tile.configure();
        QVERIFY(tile.imageView()->image().isNull());
        QCOMPARE(tile.captionLabel()->text(), u"Mugs"_s);
    }

    void theSliderAsksOnceForTenCategories()
    {
        auto slider = handedOutSlider();
        // A second call while the first request is in flight, and a third after the categories
        // have arrived, must each send nothing. The single request asks for per_page=10, and the
        // collection shows one item per category.
        slider->loadCategoriesIfNeeded(); // handed out again while the first request is on its way
        QTRY_VERIFY(!slider->categories().isEmpty());
        slider->loadCategoriesIfNeeded();
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.count(kCategories), 1);
        QCOMPARE(server.requests().first().queryValues(u"per_page"_s), QStringList{u"10"_s});
        const qsizetype shown = slider->categories().size();
        QCOMPARE(slider->collectionView()->numberOfItemsInSection(0), shown);
    }

    void aFailedRequestIsRetriedOnTheNextHandOut()
    {
        // A 500 answer leaves the categories empty and logs "result: ". After the fixture is
        // routed again, the next load sends a second request and fills the slider.
        server.route(kCategories, QByteArray("{}"), 500);
        LogCapture log;
        auto slider = handedOutSlider();
        QVERIFY(waitUntilQuiet());
        QVERIFY(slider->categories().isEmpty());
        QVERIFY(log.lines().contains(u"result: "_s));
        server.routeFile(kCategories, u"shop/categories.json"_s);
        slider->loadCategoriesIfNeeded();
        QTRY_VERIFY(!slider->categories().isEmpty());
        QCOMPARE(server.count(kCategories), 2);
    }

    void tilesAreSquaresOfTheStripHeight()
    {
        // With a strip 100 tall, every tile is 100x100 and neighbouring tiles start 100 apart, so
        // there is no gap between them.
        auto slider = handedOutSlider(100);
        QTRY_VERIFY(!slider->categories().isEmpty());
        slider->collectionView()->layoutIfNeeded();
        const QList<platform::CollectionViewCell *> cells = slider->collectionView()->visibleCells();
        QVERIFY(cells.size() >= 2);
        QList<int> lefts;
        for (const auto *cell : cells) {
            QCOMPARE(cell->size(), QSize(100, 100));
            lefts.append(cell->x());
        }
        std::sort(lefts.begin(), lefts.end());
        QCOMPARE(lefts.at(1) - lefts.at(0), 100);
    }
};

APP_TEST_MAIN(ShopCellsTest)
#include "tst_shopcells.moc"
