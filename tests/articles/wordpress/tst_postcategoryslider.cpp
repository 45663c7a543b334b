/*
 * Drives PostCategorySlider against a local FixtureServer that answers the categories endpoint,
 * can hold or release a reply, and logs request targets. shownSlider builds a visible slider aimed
 * at that server. Each test calls loadCategories and then polls with the QTRY_ macros, because
 * replies arrive through the event loop. The tests cover request deduplication, dropping repeated
 * ids, logging and retrying after a failed load, a chip click emitting categoryChosen, and
 * PostCategoryCell's plain-text caption and gradient.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "app/bars/AppColors.h"
#include "articles/wordpress/PostCategoryCell.h"
#include "articles/wordpress/PostCategorySlider.h"

#include <QApplication>
#include <QLabel>

namespace {

const QString kCategories = QStringLiteral("/wp-json/wp/v2/categories");

// Builds a bare category whose id is the lower-cased name, which is enough for a cell to show it.
std::shared_ptr<WPCategory> category(const QString &name)
{
    auto result = std::make_shared<WPCategory>();
    result->id = name.toLower();
    result->name = name;
    return result;
}

// True when every colour channel differs by less than 12, so antialiasing and gradient stepping do
// not break the pixel checks.
bool near(const QColor &actual, const QColor &expected)
{
    return std::abs(actual.red() - expected.red()) < 12 && std::abs(actual.green() - expected.green()) < 12
           && std::abs(actual.blue() - expected.blue()) < 12;
}

} // namespace

class PostCategorySliderTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // The slider gets a 400-wide frame at its fixed height and is shown, so its cells have real
    // geometry for clicks and grabs. The base URL ends in the REST prefix, and the slider appends
    // categories to it.
    std::unique_ptr<PostCategorySlider> shownSlider()
    {
        auto slider = std::make_unique<PostCategorySlider>();
        slider->resize(400, PostCategorySlider::height);
        slider->show();
        slider->setBaseUrl(server.base() + "/wp-json/wp/v2/");
        return slider;
    }

private Q_SLOTS:
    void init() { server.clearLog(); }

    void showsTheMostUsedCategoriesOnce()
    {
        server.routeFile(kCategories, "articles/wordpress/rest_categories_20.json");
        // Holding keeps the first reply pending, so the second loadCategories runs while a request
        // is in flight and must not start another one.
        server.hold(kCategories);
        const auto slider = shownSlider();
        slider->loadCategories();
        slider->loadCategories(); // while the first request is on its way
        QTRY_COMPARE(server.count(kCategories), 1);
        server.release(kCategories);
        QTRY_COMPARE(slider->categories().size(), 20);
        // Exactly one request was made: ordered by post count, descending, and capped at 20. So
        // the first chip is the most used category.
        QCOMPARE(server.targets(), QStringList{kCategories + "?orderby=count&order=desc&per_page=20"});
        QCOMPARE(slider->categories().first()->name, QStringLiteral("News"));
        QCOMPARE(slider->collectionView()->numberOfItemsInSection(0), 20);

        // With 20 categories already loaded, another call sends nothing. waitUntilQuiet gives any
        // stray request time to show up before the count is checked.
        slider->loadCategories(); // a later hand-out of the row
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.count(kCategories), 1);
        QCOMPARE(slider->categories().size(), 20);
    }

    void neverShowsACategoryTwice()
    {
        // Two entries share id 5, and the slider keeps only one of them, leaving Garden and Home.
        server.route(kCategories,
                     "[{\"id\":5,\"name\":\"Garden\",\"count\":3},{\"id\":5,\"name\":\"Garden\",\"count\":3},"
                     "{\"id\":6,\"name\":\"Home\",\"count\":1}]");
        const auto slider = shownSlider();
        slider->loadCategories();
        QTRY_COMPARE(server.count(kCategories), 1);
        QTRY_VERIFY(!slider->categories().isEmpty());
        QCOMPARE(slider->categories().size(), 2);
    }

    void failureLogsAndAsksAgainLater_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Both bodies count as a failed load: one is not JSON, and the other holds no categories.
        QTest::newRow("html page") << QByteArray("<html>down</html>");
        QTest::newRow("empty list") << QByteArray("[]");
    }
    void failureLogsAndAsksAgainLater()
    {
        QFETCH(QByteArray, body);
        server.route(kCategories, body);
        LogCapture log;
        const auto slider = shownSlider();
        slider->loadCategories();
        QTRY_VERIFY(log.contains(QStringLiteral("Error loading categories")));
        QVERIFY(slider->categories().isEmpty());
        // A failed load leaves nothing cached, so the next call asks the server again and makes a
        // second request.
        slider->loadCategories();
        QTRY_COMPARE(server.count(kCategories), 2);
    }

    void choosingAChipReportsIt()
    {
        server.routeFile(kCategories, "articles/wordpress/rest_categories_20.json");
        const auto slider = shownSlider();
        slider->loadCategories();
        QTRY_COMPARE(slider->categories().size(), 20);
        QVERIFY(!slider->selectedCategory());
        QSignalSpy chosen(slider.get(), &PostCategorySlider::categoryChosen);
        slider->collectionView()->layoutIfNeeded();
        platform::CollectionViewCell *second = slider->collectionView()->cellForItem({0, 1});
        QVERIFY(second);
        QTest::mouseClick(slider->collectionView()->viewport(), Qt::LeftButton, {}, second->geometry().center());
        QCOMPARE(chosen.count(), 1);
        // The second chip in the fixture's order is Sport. One click both emits categoryChosen
        // once and records that chip as selected.
        QCOMPARE(slider->selectedCategory()->name, QStringLiteral("Sport"));
        slider->grab().save("/tmp/category_slider.png");
    }

    void chipShowsItsNameOverTheGradient()
    {
        PostCategoryCell chip;
        // The ampersand and tag in the name show that the caption is set as plain text. A null
        // category afterwards leaves the old caption in place.
        chip.setCategory(category("Garden & Home <b>"));
        QCOMPARE(chip.captionLabel()->text(), QStringLiteral("Garden & Home <b>"));
        QCOMPARE(chip.captionLabel()->textFormat(), Qt::PlainText);
        chip.setCategory(nullptr);
        QCOMPARE(chip.captionLabel()->text(), QStringLiteral("Garden & Home <b>"));

        PostCategoryCell shortChip;
        shortChip.setCategory(category("Art"));
        QVERIFY(chip.sizeHint().width() > shortChip.sizeHint().width());

        shortChip.resize(shortChip.sizeHint().width(), PostCategorySlider::height);
        const QImage image = shortChip.grab().toImage();
        const QRect container = shortChip.containerRect();
        // Samples one pixel just inside the top and bottom edges of the container. The gradient
        // must run from the bright colour at the top to the deep colour at the bottom.
        QVERIFY(near(image.pixelColor(container.center().x(), container.top() + 1), AppColors::gradientBrightColor()));
        QVERIFY(near(image.pixelColor(container.center().x(), container.bottom() - 1), AppColors::gradientDeepColor()));
        // The rounded corner leaves the very corner of the container unpainted.
        QVERIFY(!near(image.pixelColor(container.topLeft()), AppColors::gradientBrightColor()));
    }
};

APP_TEST_MAIN(PostCategorySliderTest)
#include "tst_postcategoryslider.moc"
