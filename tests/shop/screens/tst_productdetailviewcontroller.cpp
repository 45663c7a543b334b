/*
 * A Qt Test suite for the product detail screen, run against a local fixture server. Each test
 * builds a product from JSON and pushes its detail screen onto a tab's navigation stack through
 * ShownDetail. It then checks the page's price and detail labels, the related-products strip, the
 * gallery, sharing, the bar's transparency, the header's size, the cart button and how the
 * description's HTML is rendered. init points the shop API at the fixture server and empties the
 * cart and the request log, so request checks see only the current test's traffic. cleanup waits
 * for pending work to settle before resetting the API, so no late answer reaches the next test.
 */
#include "../ShopFetch.h"
#include "ActivitySheetRecorder.h"
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "GalleryRecorder.h"
#include "HeaderCap.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "SnackbarRecorder.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "app/TabNavigationController.h"
#include "articles/ArticlesScreens.h"
#include "listkit/cells/ImageView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/StarRatingView.h"
#include "shop/ShopScreens.h"
#include "shop/api/WooOS.h"
#include "shop/cart/Cart.h"
#include "shop/screens/HtmlTextLabel.h"
#include "shop/screens/ProductCell.h"
#include "shop/screens/ProductDetailPage.h"
#include "shop/screens/ProductDetailViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::Strings;
using Rows = QSet<QString>;

namespace {

// The product list path under the "/shop/" base that init gives WooOS::start; productQueries picks
// requests by it, and tests route their answers to it.
const QString kProducts = u"/shop/wp-json/wc/v3/products"_s;

// Wrapped in a shared pointer because the controller holds its product that way, and tests compare
// these pointers directly, as with a cell's product against related().first().
std::shared_ptr<WooProduct> productFrom(const QJsonObject &json)
{
    return std::make_shared<WooProduct>(WooProduct::fromJson(json));
}

// A minimal product: for id 7 this gives name "Product 7" and price "5.00". It is used as an entry
// in related-product answers and as a cart item.
QJsonObject productJson(qint64 id)
{
    return {{u"id"_s, id}, {u"name"_s, u"Product %1"_s.arg(id)}, {u"price"_s, u"5.00"_s}};
}

// "label: value" for each row, so that a table compares as a set.
Rows rowsOf(const WooProduct &product)
{
    Rows rows;
    for (const auto &[label, value] : ProductDetailViewController::detailRows(product))
        rows.insert(label + u": "_s + value);
    return rows;
}

// A detail pushed over a plain screen in a tab's navigation stack on a phone-sized window.
struct ShownDetail
{
    // Declared before detail, so the tab exists when the constructor pushes detail onto it; the
    // struct itself never deletes detail once it is pushed.
    TabNavigationController tab;
    ProductDetailViewController *detail = new ProductDetailViewController;

    // The product is set before the push and before the view loads, so the page is built with it.
    // The plain root controller puts the detail second in the stack, which is why tests expect two
    // controllers, or three after a related product opens.
    explicit ShownDetail(std::shared_ptr<WooProduct> product, QSize window = {390, 844})
    {
        detail->product = std::move(product);
        tab.setViewControllers({new platform::ViewController});
        tab.view()->resize(window);
        tab.view()->show();
        tab.pushViewController(detail, false);
        // Makes sure the page exists right after construction, so tests can read page() without
        // waiting for the tab to show the detail.
        detail->loadViewIfNeeded();
    }

    ProductDetailPage *page() const { return detail->page(); }
};

} // namespace

class ProductDetailTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // Absolute URL on the fixture server, used as image sources and links so that any fetch the
    // screen makes lands on the local server.
    QString address(const QString &path) const { return server.url(path).toString(); }

    // The product list requests sent so far, as their query items without the keys.
    QList<QList<QPair<QString, QString>>> productQueries() const
    {
        // Items are kept in the order they were sent, and only the consumer_ items are dropped, so
        // comparisons do not depend on the test credentials.
        QList<QList<QPair<QString, QString>>> queries;
        for (const auto &request : server.requests()) {
            if (request.path != kProducts)
                continue;
            auto items = request.query;
            items.removeIf([](const auto &item) { return item.first.startsWith(u"consumer_"_s); });
            queries.append(items);
        }
        return queries;
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerArticlesScreens();
        registerShopScreens();
        // Routed once for every test: a 480x360 PNG. Its 480:360 ratio is what gives the 293-pixel
        // header in theBarFollowsThePicture.
        server.route(u"/picture.png"_s, pngBytes(Qt::darkCyan, {480, 360}), 200, "image/png");
    }

    void init()
    {
        // Each test gets a new API client aimed at the fixture server. The shared cart and the
        // request log are cleared so counts and queries start from zero.
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        Cart::shared().items.clear();
        server.clearLog();
    }

    void cleanup()
    {
        // Waiting first lets late answers arrive while the API still exists; only then is
        // WooOS::shared reset.
        QVERIFY(waitUntilQuiet());
        Cart::shared().items.clear();
        WooOS::shared.reset();
    }

    // Worked rows: 8 of 10 saves 2/10, shown as "-20%". 2 of 3 saves 1/3, shown to two decimals as
    // "-33.33%". "10" and "10.00" are equal amounts, so there is no retail text and no percentage.
    // An empty regular price shows neither. An absent price leaves all three labels empty.
    void priceShowsTheSaving_data()
    {
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<QJsonValue>("regularPrice");
        QTest::addColumn<QString>("priceText");
        QTest::addColumn<QString>("retailText");
        QTest::addColumn<QString>("percentText");
        QTest::newRow("8 of 10") << QJsonValue(u"8"_s) << QJsonValue(u"10"_s) << "$8.00"
                                 << "$10.00"
                                 << "-20%";
        QTest::newRow("2 of 3") << QJsonValue(u"2"_s) << QJsonValue(u"3"_s) << "$2.00"
                                << "$3.00"
                                << "-33.33%";
        QTest::newRow("10 of 10") << QJsonValue(u"10"_s) << QJsonValue(u"10.00"_s) << "$10.00"
                                  << ""
                                  << "";
        QTest::newRow("no regular price") << QJsonValue(u"10"_s) << QJsonValue(u""_s) << "$10.00"
                                          << ""
                                          << "";
        QTest::newRow("no price") << QJsonValue(QJsonValue::Undefined) << QJsonValue(u"10"_s) << ""
                                  << ""
                                  << "";
    }
    void priceShowsTheSaving()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QJsonValue, regularPrice);
        QFETCH(QString, priceText);
        QFETCH(QString, retailText);
        QFETCH(QString, percentText);
        // An Undefined price means the key is left out altogether, rather than sent as null.
        QJsonObject json{{u"regular_price"_s, regularPrice}};
        if (!price.isUndefined())
            json.insert(u"price"_s, price);
        ShownDetail shown(productFrom(json));
        QCOMPARE(shown.page()->priceLabel()->text(), priceText);
        QCOMPARE(shown.page()->retailPriceLabel()->text(), retailText);
        QCOMPARE(shown.page()->percentOffLabel()->text(), percentText);
        // The strike-out and the grey colour are checked in every row, including those where the
        // retail text is empty.
        QLabel *retail = shown.page()->retailPriceLabel();
        QVERIFY(retail->font().strikeOut());
        QCOMPARE(retail->palette().color(QPalette::WindowText), QColor(0xaa, 0xaa, 0xaa));
    }

    // Worked rows: categories are joined with ", ". Each attribute becomes a row named after it,
    // with its options joined. The two "Glaze" attributes give one row, and the later "Gloss" is
    // the one kept. Weight gets " KG", and dimensions read "height x width x length M". The row
    // set is compared as a set, so order is not checked.
    void detailsAreOneRowPerLabel_data()
    {
        const QJsonObject full{
            {u"categories"_s, QJsonArray{QJsonObject{{u"name"_s, u"Mugs"_s}}, QJsonObject{{u"name"_s, u"Kitchen"_s}}}},
            {u"tags"_s, QJsonArray{QJsonObject{{u"name"_s, u"Lighthouse"_s}}}},
            {u"attributes"_s,
             QJsonArray{QJsonObject{{u"name"_s, u"Colour"_s}, {u"options"_s, QJsonArray{u"Red"_s, u"Blue"_s}}},
                        QJsonObject{{u"name"_s, u"Glaze"_s}, {u"options"_s, QJsonArray{u"Matt"_s}}},
                        QJsonObject{{u"name"_s, u"Glaze"_s}, {u"options"_s, QJsonArray{u"Gloss"_s}}}}},
            {u"weight"_s, u"0.5"_s},
            {u"dimensions"_s, QJsonObject{{u"height"_s, u"10"_s}, {u"width"_s, u"20"_s}, {u"length"_s, u"30"_s}}},
            {u"sku"_s, u"SM-MUG-01"_s}};
        const Rows fullRows{u"Category: Mugs, Kitchen"_s, u"Tags: Lighthouse"_s,
                            u"Colour: Red, Blue"_s,       u"Glaze: Gloss"_s,
                            u"Weight: 0.5 KG"_s,          u"Dimensions: 10 x 20 x 30 M"_s,
                            u"SKU: SM-MUG-01"_s};
        // An attribute labelled "Weight" yields no row of its own; only the product's weight row
        // remains under that label.
        QJsonObject weightAttribute = full;
        weightAttribute.insert(
            u"attributes"_s, QJsonArray{QJsonObject{{u"name"_s, u"Weight"_s}, {u"options"_s, QJsonArray{u"heavy"_s}}}});
        // An empty weight, an empty sku or any one empty dimension (height here) each drops that
        // row; with the attributes also removed, only category and tags are left.
        QJsonObject emptySizes = full;
        emptySizes.insert(u"weight"_s, u""_s);
        emptySizes.insert(u"dimensions"_s,
                          QJsonObject{{u"height"_s, u""_s}, {u"width"_s, u"20"_s}, {u"length"_s, u"30"_s}});
        emptySizes.insert(u"sku"_s, u""_s);
        emptySizes.remove(u"attributes"_s);

        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("every row") << full << fullRows;
        QTest::newRow("weight replaces an attribute of its label")
            << weightAttribute
            << Rows{u"Category: Mugs, Kitchen"_s, u"Tags: Lighthouse"_s, u"Weight: 0.5 KG"_s,
                    u"Dimensions: 10 x 20 x 30 M"_s, u"SKU: SM-MUG-01"_s};
        QTest::newRow("empty weight, height and sku")
            << emptySizes << Rows{u"Category: Mugs, Kitchen"_s, u"Tags: Lighthouse"_s};
        QTest::newRow("nothing") << QJsonObject() << Rows();
    }
    void detailsAreOneRowPerLabel()
    {
        QFETCH(QJsonObject, json);
        QFETCH(Rows, rows);
        QCOMPARE(rowsOf(WooProduct::fromJson(json)), rows);
    }

    void detailsAreRichText()
    {
        auto product = productFrom(
            {{u"weight"_s, u"0.5"_s}, {u"tags"_s, QJsonArray{QJsonObject{{u"name"_s, u"Gift &amp; more"_s}}}}});
        // The HTML is htmlStyle followed by one "<strong>label</strong> value<br>" per row, tags
        // before weight. The tag's "&amp;" is passed through as is and renders as "&" in the plain
        // text below.
        QCOMPARE(ProductDetailViewController::detailsHtml(*product),
                 ProductDetailViewController::htmlStyle + u"<strong>Tags</strong> Gift &amp; more<br>"_s
                     + u"<strong>Weight</strong> 0.5 KG<br>"_s);
        ShownDetail shown(product);
        QCOMPARE(shown.page()->detailsLabel()->plainText(), u"Tags Gift & more\nWeight 0.5 KG\n"_s);
        // The style in front of the rows sets their size.
        QTextCursor start(shown.page()->detailsLabel()->document());
        // A cursor's charFormat is that of the character before it, so the cursor moves past the
        // first character to read the first row's format.
        start.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(start.charFormat().font().pixelSize(), 16);
        // Once the page has settled, the label is as tall as its text at its width.
        HtmlTextLabel *details = shown.page()->detailsLabel();
        // QTRY because layout settles after showing. The document is first laid out at the label's
        // content width, and then the label's height must equal the document's height rounded up.
        QTRY_COMPARE(details->document()->textWidth(), qreal(details->contentsRect().width()));
        QTRY_COMPARE(details->height(), int(std::ceil(details->document()->size().height())));
    }

    void relatedProductsFillTheStrip()
    {
        // The server answers 12, 4, 9 while related_ids lists 4, 9, 12; the screen must keep the
        // server's order, as the ids check below shows.
        const QJsonArray answer{productJson(12), productJson(4), productJson(9)};
        server.route(kProducts, QJsonDocument(answer).toJson(QJsonDocument::Compact));
        ShownDetail shown(productFrom({{u"related_ids"_s, QJsonArray{4, 9, 12}}}));
        QTRY_COMPARE(shown.detail->related().size(), 3);
        const QList<QPair<QString, QString>> sent{
            {u"include"_s, u"4,9,12"_s}, {u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}};
        QCOMPARE(productQueries(), (QList<QList<QPair<QString, QString>>>{sent}));
        // The raw target shows that the items go out in this order and that the commas appear as
        // is, before the consumer key.
        QCOMPARE(server.targets().first().section(u'?', 1).section(u"&consumer_key"_s, 0, 0),
                 u"include=4,9,12&per_page=30&status=publish"_s);
        QList<qint64> ids;
        for (const auto &related : shown.detail->related())
            ids.append(related->id.value_or(0));
        QCOMPARE(ids, (QList<qint64>{12, 4, 9}));

        platform::CollectionView *strip = shown.page()->relatedCollection();
        QVERIFY(strip->isVisible());
        // Fixed sizes: the strip is 250 tall, and each product cell in it is 153 by 230.
        QCOMPARE(strip->height(), 250);
        QTRY_COMPARE(strip->visibleCells().size(), 3);
        auto *cell = qobject_cast<ProductCell *>(strip->cellForItem({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->size(), QSize(153, 230));
        QCOMPARE(cell->product, shown.detail->related().first());
    }

    void noRelatedIdsSendNothing_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("absent") << QJsonObject();
        QTest::newRow("empty") << QJsonObject{{u"related_ids"_s, QJsonArray()}};
    }
    void noRelatedIdsSendNothing()
    {
        QFETCH(QJsonObject, json);
        // An absent list and an empty list both send no request at all and leave the strip and its
        // label hidden.
        ShownDetail shown(productFrom(json));
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requests().isEmpty());
        QVERIFY(shown.page()->relatedCollection()->isHidden());
        QVERIFY(shown.page()->relatedLabel()->isHidden());
    }

    void aFailedRelatedRequestOnlyLogs()
    {
        // A 500 answer whose body is not JSON. The test waits for the "result: " log line, then
        // expects exactly one "Error searching : " line, no related products, a hidden strip and
        // nothing presented over the tab.
        server.route(kProducts, "not json", 500, "text/plain");
        LogCapture log;
        ShownDetail shown(productFrom({{u"related_ids"_s, QJsonArray{4}}}));
        QTRY_VERIFY(log.lines().contains(u"result: "_s));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(log.lines().filter(u"Error searching : "_s).size(), 1);
        QVERIFY(shown.detail->related().isEmpty());
        QVERIFY(shown.page()->relatedCollection()->isHidden());
        QCOMPARE(shown.tab.presentedViewController(), nullptr);
    }

    void aChosenRelatedProductOpensItsDetail()
    {
        server.route(kProducts,
                     QJsonDocument(QJsonArray{productJson(4), productJson(9)}).toJson(QJsonDocument::Compact));
        ShownDetail shown(productFrom({{u"related_ids"_s, QJsonArray{4, 9}}}));
        platform::CollectionView *strip = shown.page()->relatedCollection();
        QTRY_COMPARE(strip->visibleCells().size(), 2);
        // Clicks the second cell's centre. The detail pushed on top must hold related().at(1),
        // which makes three controllers: root, first detail, new detail.
        const QPoint second = strip->cellForItem({0, 1})->geometry().center();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(shown.tab.viewControllers().size(), 3);
        auto *next = qobject_cast<ProductDetailViewController *>(shown.tab.topViewController());
        QVERIFY(next);
        QCOMPARE(next->product, shown.detail->related().at(1));
    }

    void theGalleryShowsThePicturesUpToOneWithout_data()
    {
        QTest::addColumn<QJsonArray>("images");
        QTest::addColumn<QStringList>("pictures");
        // Addresses are built here because the server is a member. An image without src ends the
        // gallery, so in "stops without src" the third picture is dropped even though it has one;
        // with no images, no gallery is presented.
        const QString one = address(u"/1.png"_s), two = address(u"/2.png"_s), three = address(u"/3.png"_s);
        const auto image = [](const QString &src) {
            return src.isEmpty() ? QJsonObject{{u"name"_s, u"none"_s}} : QJsonObject{{u"src"_s, src}};
        };
        QTest::newRow("three") << QJsonArray{image(one), image(two), image(three)} << QStringList{one, two, three};
        QTest::newRow("stops without src") << QJsonArray{image(one), image({}), image(three)} << QStringList{one};
        QTest::newRow("none") << QJsonArray() << QStringList();
    }
    void theGalleryShowsThePicturesUpToOneWithout()
    {
        QFETCH(QJsonArray, images);
        QFETCH(QStringList, pictures);
        GalleryRecorder galleries;
        ShownDetail shown(productFrom({{u"images"_s, images}}));
        // Called directly rather than by tapping. One gallery is presented for any non-empty
        // picture list, and none for an empty one.
        shown.detail->initGallery();
        QCOMPARE(galleries.presented.size(), pictures.isEmpty() ? 0 : 1);
        if (pictures.isEmpty())
            return;
        QStringList shownPictures;
        for (const QUrl &picture : galleries.last()->pictures())
            shownPictures.append(picture.toString());
        QCOMPARE(shownPictures, pictures);
    }

    void tappingThePictureOpensTheGallery()
    {
        GalleryRecorder galleries;
        ShownDetail shown(
            productFrom({{u"images"_s, QJsonArray{QJsonObject{{u"src"_s, address(u"/picture.png"_s)}}}}}));
        // The tap waits until the image view has an aspect ratio.
        QTRY_VERIFY(shown.detail->imageView()->aspectRatio != nullptr);
        QTest::mouseClick(shown.detail->imageView(), Qt::LeftButton);
        QCOMPARE(galleries.presented.size(), 1);
    }

    void sharingHandsOnThePermalink_data()
    {
        QTest::addColumn<QString>("permalink");
        QTest::newRow("with a page") << u"https://shop.saltmere.example/product/mug/"_s;
        QTest::newRow("without") << QString();
    }
    void sharingHandsOnThePermalink()
    {
        QFETCH(QString, permalink);
        ActivitySheetRecorder sheets;
        QJsonObject json;
        if (!permalink.isEmpty())
            json.insert(u"permalink"_s, permalink);
        ShownDetail shown(productFrom(json));
        // The bar item is titled with the localized "share" string. A tap presents one sheet
        // holding only the permalink, and nothing when the product has none.
        QCOMPARE(shown.detail->shareItem()->title(), Strings::localized(u"share"_s));
        QVERIFY(tapBarButton(shown.detail, shown.detail->shareItem()));
        QCOMPARE(sheets.presented.size(), permalink.isEmpty() ? 0 : 1);
        if (!permalink.isEmpty())
            QCOMPARE(sheets.last()->items(), QStringList{permalink});
    }

    // The bar turns opaque once the page has scrolled the picture under it, and back; leaving the
    // screen makes it opaque.
    void theBarFollowsThePicture()
    {
        // Eighty paragraphs make the page tall enough to scroll past the threshold.
        const QString longText = u"<p>Thrown and glazed at the harbour kiln.</p>"_s.repeated(80);
        ShownDetail shown(productFrom({{u"images"_s, QJsonArray{QJsonObject{{u"src"_s, address(u"/picture.png"_s)}}}},
                                       {u"description"_s, longText}}));
        QVERIFY(shown.tab.gradientView()->isTransparent());
        // 390 wide at 480:360 gives 390 × 360 / 480 = 292.5, shown as 293.
        QTRY_COMPARE(shown.detail->imageView()->height(), 293); // 390 wide at 480:360
        // Scrolled by the header's height minus the bar's, the picture's bottom reaches the bar.
        // At exactly this value the bar is opaque, and one pixel less makes it transparent again.
        const int threshold = shown.detail->imageView()->height() - shown.tab.getNavigationBarHeight();
        QScrollBar *page = shown.page()->scrollView()->verticalScrollBar();
        QTRY_VERIFY(page->maximum() > threshold);
        page->setValue(threshold);
        QVERIFY(!shown.tab.gradientView()->isTransparent());
        page->setValue(threshold - 1);
        QVERIFY(shown.tab.gradientView()->isTransparent());
        shown.tab.popViewController(false);
        // After the pop, the gradient view may be gone or opaque; either passes.
        QVERIFY(!shown.tab.gradientView() || !shown.tab.gradientView()->isTransparent());
    }

    void headerHeightFollowsTheWindow_data() { addHeaderWindowRows(); }
    void headerHeightFollowsTheWindow()
    {
        QFETCH(QSize, window);
        ShownDetail shown(productFrom({{u"name"_s, u"Harbour mug"_s},
                                       {u"images"_s, QJsonArray{QJsonObject{{u"src"_s, address(u"/picture.png"_s)}}}}}),
                          window);
        QTRY_VERIFY(shown.detail->imageView()->aspectRatio != nullptr);
        verifyHeaderHeight(shown.tab.view(), shown.detail->imageView(), shown.page()->nameLabel(), {480, 360});
    }

    // Where the header's height is capped, a product's picture is not cropped to a strip: it fits
    // within the header, whole, centred on the page. Here a square picture of three bands.
    void headerShowsTheWholePicture_data() { addHeaderWindowRows(); }
    void headerShowsTheWholePicture()
    {
        QFETCH(QSize, window);
        // A 300x300 square: the top third is red, the middle third green and the bottom third
        // blue. Each temporary QPainter finishes painting at the end of its statement.
        QImage bands(300, 300, QImage::Format_RGB32);
        bands.fill(Qt::green);
        QPainter(&bands).fillRect(0, 0, 300, 100, Qt::red);
        QPainter(&bands).fillRect(0, 200, 300, 100, Qt::blue);
        server.route(u"/bands.png"_s, pngBytes(bands), 200, "image/png");
        ShownDetail shown(productFrom({{u"name"_s, u"Harbour hat"_s},
                                       {u"images"_s, QJsonArray{QJsonObject{{u"src"_s, address(u"/bands.png"_s)}}}}}),
                          window);
        ImageView *picture = shown.detail->imageView();
        QTRY_COMPARE(picture->image().size(), bands.size());
        verifyHeaderHeight(shown.tab.view(), picture, shown.page()->nameLabel(), {1, 1});
        // verifyHeaderHeight records failures without ending this function, so the test stops here
        // rather than sampling pixels of a wrong layout.
        if (QTest::currentTestFailed())
            return;

        const QImage seen =
            shown.tab.view()->grab(QRect(picture->mapTo(shown.tab.view(), QPoint()), picture->size())).toImage();
        const int middle = seen.width() / 2;
        // Samples at 1/4, 1/2 and 5/6 of the height fall in the red, green and blue bands only if
        // the whole square is shown, not cropped to a strip.
        QCOMPARE(seen.pixelColor(middle, seen.height() / 4), QColor(Qt::red));
        QCOMPARE(seen.pixelColor(middle, seen.height() / 2), QColor(Qt::green));
        QCOMPARE(seen.pixelColor(middle, seen.height() * 5 / 6), QColor(Qt::blue));
        // When the picture fits as a square as tall as the header, each side has a margin of
        // (width − height) / 2, and the sample is taken halfway into it. For example, width 390
        // and height 300 give a margin of 45, sampled at x = 22, which must be white.
        const int besideThePicture = (seen.width() - seen.height()) / 4;
        if (besideThePicture > 0)
            QCOMPARE(seen.pixelColor(besideThePicture, seen.height() / 2), QColor(Qt::white));
    }

    void addToCartHandsTheProductToTheCart()
    {
        SnackbarRecorder snackbars;
        ShownDetail shown(productFrom(productJson(7)));
        // One click gives one cart item holding the same product pointer, and one snackbar with
        // the localized cart_notification_text.
        QTest::mouseClick(shown.page()->addToCartButton(), Qt::LeftButton);
        QCOMPARE(Cart::shared().items.size(), 1);
        QCOMPARE(Cart::shared().items.first()->product(), shown.detail->product);
        QCOMPARE(snackbars.shown.size(), 1);
        QCOMPARE(snackbars.shown.first().text, Strings::localized(u"cart_notification_text"_s));
    }

    void addToCartOffersTheVariations()
    {
        // Variation 31 is served under products/8/variations for the variable product. After the
        // tap, two alerts are expected, the last asking to choose variations, and the cart stays
        // empty.
        QJsonObject variation{{u"id"_s, 31}, {u"price"_s, u"12.50"_s}};
        server.route(kProducts + u"/8/variations"_s,
                     QJsonDocument(QJsonArray{variation}).toJson(QJsonDocument::Compact));
        AlertRecorder alerts;
        QJsonObject json = productJson(8);
        json.insert(u"type"_s, u"variable"_s);
        json.insert(u"variations"_s, QJsonArray{31});
        ShownDetail shown(productFrom(json));
        QTest::mouseClick(shown.page()->addToCartButton(), Qt::LeftButton);
        QTRY_COMPARE(alerts.count(), 2);
        QCOMPARE(alerts.last()->message(), Strings::localized(u"choose_variations"_s));
        QVERIFY(Cart::shared().items.isEmpty());
    }

    void anEmptyProductShowsNothing()
    {
        // Every label falls back to empty or zero. The rating text still reads "0 ratings", the
        // picture is hidden, and sharing is disabled.
        ShownDetail shown(productFrom({}));
        QCOMPARE(shown.page()->nameLabel()->text(), QString());
        QCOMPARE(shown.page()->ratingView()->rating(), 0.0);
        QCOMPARE(shown.page()->ratingLabel()->text(), u"0 ratings"_s);
        QCOMPARE(shown.page()->priceLabel()->text(), QString());
        QCOMPARE(shown.page()->descriptionLabel()->plainText(), QString());
        QVERIFY(shown.detail->imageView()->isHidden());
        QVERIFY(!shown.detail->shareItem()->isEnabled());
    }

    void theRatingShowsAsStars()
    {
        // The string "4.50" becomes the rating 4.5. The name label is plain text, so a name is
        // never read as markup.
        ShownDetail shown(productFrom({{u"average_rating"_s, u"4.50"_s}, {u"rating_count"_s, 8}}));
        QCOMPARE(shown.page()->ratingView()->rating(), 4.5);
        QCOMPARE(shown.page()->ratingLabel()->text(), u"8 ratings"_s);
        QCOMPARE(shown.page()->nameLabel()->textFormat(), Qt::PlainText);
    }

    // Pictures in the shop's HTML stay empty, wherever they are, and scripts are only text.
    void theDescriptionLoadsAndRunsNothing()
    {
        // The HTML holds a script, a picture on the fixture server, a red picture in a local file
        // and a link to the server. The test then requires that no request is sent, nothing is
        // pushed, no red pixel is drawn and the plain text lacks the script's "ran".
        QTemporaryDir folder;
        const QString localPicture = folder.filePath(u"red.png"_s);
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(localPicture));
        const QString html = u"<p>Mug</p><script>document.title = 'ran';</script>"
                             "<img src=\"%1\" width=\"40\" height=\"40\"><img src=\"%2\" width=\"40\" height=\"40\">"
                             "<a href=\"%3\">more</a>"_s.arg(address(u"/picture.png"_s),
                                                             QUrl::fromLocalFile(localPicture).toString(),
                                                             address(u"/more"_s));
        ShownDetail shown(productFrom({{u"description"_s, html}}));
        HtmlTextLabel *description = shown.page()->descriptionLabel();
        // Aimed at the label's last line, where the link sits, 5 pixels above its bottom.
        QTest::mouseClick(description, Qt::LeftButton, {}, QPoint(10, description->height() - 5));
        const QImage drawn = description->grab().toImage();
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(shown.tab.viewControllers().size(), 2);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                QVERIFY2(drawn.pixelColor(x, y) != QColor(Qt::red), "the local picture was drawn");
        }
        QVERIFY(!description->plainText().contains(u"ran"_s));
    }
};

APP_TEST_MAIN(ProductDetailTest)
#include "tst_productdetailviewcontroller.moc"
