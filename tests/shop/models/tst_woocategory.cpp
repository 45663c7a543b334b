/*
 * Checks how product categories, dimensions and meta data are read from JSON, and fetches a
 * category list from a local fixture server. The fetch test starts the shared WooOS client against
 * that server and routes one request target, path plus query, to a fixture file. It then waits
 * until the callback has stored one outcome. cleanup resets the shared client after every test, so
 * no test finds one left from another.
 */
#include "../ShopFetch.h"
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooProductCategory.h"
#include "shop/models/WooProductDimensions.h"
#include "shop/models/WooProductMetaData.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

class WooCategoryTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Passed to each request as its context; it lives as long as the test object.
    QObject context;

private Q_SLOTS:
    void cleanup() { WooOS::shared.reset(); }

    void categoriesComeInAnswerOrder()
    {
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        // The route is built from the path, a per_page equal to the count passed to
        // requestCategories, and the consumer keys, so the fetch must ask for exactly that target.
        server.route(ShopTest::target(u"/shop/wp-json/wc/v3/products/categories"_s,
                                      QList<QPair<QString, QString>>{{u"per_page"_s, u"10"_s}} + ShopTest::keys()),
                     FixtureServer::fixture(u"shop/categories.json"_s));
        auto outcome = std::make_shared<ArrayOutcome<WooProductCategory>>();
        WooProductCategory::requestCategories(10, &context, recordInto(outcome));
        // QTRY_COMPARE runs the event loop until the callback has been called once, or the wait
        // times out.
        QTRY_COMPARE(outcome->calls, 1);
        QVERIFY2(outcome->success, qPrintable(outcome->error.value_or(QString())));
        QCOMPARE(outcome->value->size(), 2);

        // Categories keep the order of the answer's array, so index 0 is the first category in the
        // fixture.
        const WooProductCategory &mugs = *outcome->value->at(0);
        QCOMPARE(mugs.id, 15);
        QCOMPARE(mugs.name, u"Mugs"_s);
        QCOMPARE(mugs.slug, u"mugs"_s);
        QCOMPARE(mugs.parent, 0);
        QCOMPARE(mugs.description, u"Mugs from the harbour kiln."_s);
        QVERIFY(mugs.display == WooProductCategoryDisplay::subcategories);
        QCOMPARE(mugs.menuOrder, 2);
        QCOMPARE(mugs.count, 4);
        QCOMPARE(mugs.image->src, QUrl(u"https://shop.saltmere.example/wp-content/uploads/2023/03/mugs.jpg"_s));
        QCOMPARE(mugs.image->id, 120);
        QCOMPARE(mugs.image->title, std::nullopt); // it has a "name", no "title"
        // alt holds an empty text rather than no value.
        QCOMPARE(mugs.image->alt, QString());

        const WooProductCategory &hoodies = *outcome->value->at(1);
        QCOMPARE(hoodies.parent, 15);
        QVERIFY(!hoodies.display); // "Default" is not "default"
        QVERIFY(!hoodies.image);   // null
    }

    void categoryWithoutImageHasNone()
    {
        // A category with no image member has no image. An image object holding only a title still
        // gives an image, with that title read.
        QVERIFY(!WooProductCategory::fromJson({{u"id"_s, 3}}).image);
        QCOMPARE(WooProductCategory::fromJson({{u"image"_s, QJsonObject{{u"title"_s, u"Mugs"_s}}}}).image->title,
                 u"Mugs"_s);
        QVERIFY(WooProductCategory::fromJson({{u"display"_s, u"default"_s}}).display
                == WooProductCategoryDisplay::defaultDisplay);
        // The product display enum names the same text Default, not defaultDisplay.
        QVERIFY(platform::enumNamed<WooProductDisplay>(u"default") == WooProductDisplay::Default);
    }

    void dimensionsAndMetaDataAreTexts()
    {
        const WooProductDimensions dimensions =
            WooProductDimensions::fromJson({{u"length"_s, u"10"_s}, {u"width"_s, u"5"_s}, {u"height"_s, 2}});
        QCOMPARE(dimensions.length, u"10"_s);
        QCOMPARE(dimensions.width, u"5"_s);
        // height is the JSON number 2, so it stays absent: dimensions are read only from texts.
        QCOMPARE(dimensions.height, std::nullopt);
        const WooProductMetaData entry =
            WooProductMetaData::fromJson({{u"id"_s, 8812}, {u"key"_s, u"_care"_s}, {u"value"_s, u"30 degrees"_s}});
        // The numeric id of a meta data entry is dropped in the same way, while its text key and
        // value are kept.
        QCOMPARE(entry.id, std::nullopt);
        QCOMPARE(entry.key, u"_care"_s);
        QCOMPARE(entry.value, u"30 degrees"_s);
    }
};

APP_TEST_MAIN(WooCategoryTest)
#include "tst_woocategory.moc"
