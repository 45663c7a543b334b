/*
 * Checks how WooProduct builds its product, category and variation requests against a local
 * fixture server, and how it reports each result through an outcome record. Before each test, init
 * starts the shared WooOS client on the server's base address. Each test then routes one or more
 * paths to canned JSON and makes a request, passing the test's QObject context and a recordInto
 * callback. It checks the recorded outcome only after confirming it completed exactly once. The
 * server's request log is cleared for every test but its routes stay, which is why each variation
 * test asks for a different product id.
 */
#include "../ShopFetch.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductCategory.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using Items = QList<QPair<QString, QString>>;

namespace {

// Products collection path under the /shop/ base that init gives WooOS; single-product and
// variation paths extend it.
const QString kProducts = u"/shop/wp-json/wc/v3/products"_s;

// The variations of the product with id: each test asks for its own product, since routes stay.
QString variationsOf(qint64 id)
{
    return u"/shop/wp-json/wc/v3/products/%1/variations"_s.arg(id);
}

// count variations numbered from firstId, as one page of the API.
QByteArray variationPage(int firstId, int count)
{
    const QJsonObject sample = QJsonDocument::fromJson(FixtureServer::fixture(u"shop/variation.json"_s)).object();
    QJsonArray page;
    // Every entry copies the variation fixture and differs only in its id, so pages can be told
    // apart by id: variationPage(31, 1) yields one entry with id 31.
    for (int id = firstId; id < firstId + count; ++id) {
        QJsonObject variation = sample;
        variation.insert(u"id"_s, id);
        page.append(variation);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

QByteArray productPage()
{
    // Wraps the single product fixture in brackets, so the collection route answers with a
    // one-element JSON array.
    return "[" + FixtureServer::fixture(u"shop/product.json"_s) + "]";
}

Items sorted(Items items)
{
    // Sorting a copy lets two queries be compared regardless of pair order, since the data rows
    // list the same pairs in different orders.
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace

class WooProductFetchTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Recreated in init, so each test reads only the lines logged during it.
    std::unique_ptr<LogCapture> log;
    // Context object passed to every request made by the tests.
    QObject context;

    // Asks a fresh product with the given id, or with none, for its variations. It returns the
    // outcome only after checking that its callback ran exactly once, so callers can read success,
    // value and error directly.
    std::shared_ptr<ArrayOutcome<WooProductVariation>> requestVariations(std::optional<qint64> productId)
    {
        WooProduct product;
        product.id = productId;
        auto outcome = std::make_shared<ArrayOutcome<WooProductVariation>>();
        product.requestVariations(&context, recordInto(outcome));
        verifyCompletedOnce(*outcome);
        return outcome;
    }

private Q_SLOTS:
    void init()
    {
        // The shared client must exist before any request; cleanup resets it, so each test starts
        // from a new one.
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        // Only the request log is cleared, not the routes, so server.requests() holds just this
        // test's calls.
        server.clearLog();
        log = std::make_unique<LogCapture>();
    }

    void cleanup()
    {
        // Runs before the capture is dropped, so every line logged during the test is checked for
        // the key and the secret.
        ShopTest::verifyNoLineHolds(log->lines(), {ShopTest::consumerKey, ShopTest::consumerSecret});
        log.reset();
        WooOS::shared.reset();
    }

    void productsAskForPublishedPagesOf30_data()
    {
        QTest::addColumn<QList<WooProductRequestParameter>>("parameters");
        QTest::addColumn<Items>("query");
        // With no parameters, the defaults per_page 30 and status publish are expected. In the
        // last row, page(3) overrides the earlier page(2), and featured(true) adds no pair to the
        // expected query.
        QTest::newRow("none") << QList<WooProductRequestParameter>()
                              << Items{{u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}};
        QTest::newRow("page 2, search mug")
            << QList<WooProductRequestParameter>{WooProductRequestParameter::page(2),
                                                 WooProductRequestParameter::search(u"mug"_s)}
            << Items{
                   {u"search"_s, u"mug"_s}, {u"page"_s, u"2"_s}, {u"status"_s, u"publish"_s}, {u"per_page"_s, u"30"_s}};
        QTest::newRow("perPage 10") << QList<WooProductRequestParameter>{WooProductRequestParameter::perPage(10)}
                                    << Items{{u"status"_s, u"publish"_s}, {u"per_page"_s, u"10"_s}};
        QTest::newRow("later page wins") << QList<WooProductRequestParameter>{
            WooProductRequestParameter::page(2), WooProductRequestParameter::page(3),
            WooProductRequestParameter::featured(
                true)} << Items{{u"page"_s, u"3"_s}, {u"status"_s, u"publish"_s}, {u"per_page"_s, u"30"_s}};
    }
    void productsAskForPublishedPagesOf30()
    {
        QFETCH(QList<WooProductRequestParameter>, parameters);
        QFETCH(Items, query);
        // The route is keyed on the expected query plus the API keys; the final check compares the
        // query actually sent, ignoring order.
        server.route(ShopTest::target(kProducts, query + ShopTest::keys()), productPage());
        auto products = std::make_shared<ArrayOutcome<WooProduct>>();
        WooProduct::requestProducts(parameters, &context, recordInto(products));
        verifyCompletedOnce(*products);
        QVERIFY2(products->success, qPrintable(products->error.value_or(QString())));
        QCOMPARE(products->value->size(), 1);
        QCOMPARE(products->value->first()->name, u"Lighthouse Hoodie"_s);
        QCOMPARE(sorted(server.requests().constFirst().query), sorted(query + ShopTest::keys()));
    }

    void oneProductByItsId()
    {
        // The id is appended to the path, and the fixture is served unwrapped, because this
        // request answers with one object rather than an array.
        server.route(ShopTest::target(kProducts + "/794"_L1, ShopTest::keys()),
                     FixtureServer::fixture(u"shop/product.json"_s));
        auto outcome = std::make_shared<ObjectOutcome<WooProduct>>();
        WooProduct::requestProduct(794, &context, recordInto(outcome));
        verifyCompletedOnce(*outcome);
        QVERIFY(outcome->success);
        QCOMPARE(outcome->value->id, 794);
        QCOMPARE(outcome->value->images->size(), 2);
    }

    // The kind's own query names the status; the map names it again.
    void categoryProductsCarryTheCategoryFirst()
    {
        WooProductCategory category;
        category.id = 15;
        server.route(
            ShopTest::target(kProducts,
                             Items{{u"per_page"_s, u"30"_s}, {u"category"_s, u"15"_s}, {u"status"_s, u"publish"_s}}
                                 + ShopTest::keys()),
            productPage());
        auto products = std::make_shared<ArrayOutcome<WooProduct>>();
        WooProduct::requestCategoryProducts(category, &context, recordInto(products));
        verifyCompletedOnce(*products);
        QVERIFY2(products->success, qPrintable(products->error.value_or(QString())));
        const Items sent = server.requests().constFirst().query;
        // The category pair must come first, and status=publish must appear twice, as the comment
        // above the test explains.
        QCOMPARE(sent.first(), qMakePair(u"category"_s, u"15"_s));
        QCOMPARE(sent.count(qMakePair(u"status"_s, u"publish"_s)), 2);
    }

    void categoryWithoutIdFailsAtOnce()
    {
        auto products = std::make_shared<ArrayOutcome<WooProduct>>();
        // A default category has no id, so the call completes at once with an error and the server
        // receives nothing.
        WooProduct::requestCategoryProducts(WooProductCategory(), &context, recordInto(products));
        verifyCompletedOnce(*products);
        QCOMPARE(products->error, u"ID of category is nil."_s);
        QVERIFY(server.requests().isEmpty());
    }

    void variationsComePageByPage()
    {
        const QString path = variationsOf(31);
        // Page 1 is full at 30 entries, which leads to a request for page 2. Page 2 holds one
        // entry and is expected to be the last request, giving 31 variations in id order.
        server.route(ShopTest::target(path, Items{{u"per_page"_s, u"30"_s}, {u"page"_s, u"1"_s}} + ShopTest::keys()),
                     variationPage(1, 30));
        server.route(ShopTest::target(path, Items{{u"per_page"_s, u"30"_s}, {u"page"_s, u"2"_s}} + ShopTest::keys()),
                     variationPage(31, 1));
        const auto variations = requestVariations(31);
        QVERIFY(variations->success);
        QCOMPARE(variations->value->size(), 31);
        QCOMPARE(variations->value->first()->id, 1);
        QCOMPARE(variations->value->last()->id, 31);
        QCOMPARE(server.count(path), 2);
    }

    void variationsStopAtTheirPageLimit()
    {
        // This route has no query, so every page answers with the same 30 entries. The test
        // expects the fetch to stop only at WooProduct::variationPageLimit, with page 50 as the
        // last request and one log line saying so.
        server.route(variationsOf(30), variationPage(1, 30));
        const auto variations = requestVariations(30);
        QVERIFY(variations->success);
        QCOMPARE(server.count(variationsOf(30)), WooProduct::variationPageLimit);
        QCOMPARE(variations->value->size(), 30 * WooProduct::variationPageLimit);
        QCOMPARE(server.requests().constLast().queryValues(u"page"_s), QStringList{u"50"_s});
        QCOMPARE(log->lines(), QStringList{u"Variations of product 30: stopped after 50 pages"_s});
    }

    void aFailedPageFailsTheVariations()
    {
        const QString path = variationsOf(500);
        server.route(ShopTest::target(path, Items{{u"per_page"_s, u"30"_s}, {u"page"_s, u"1"_s}} + ShopTest::keys()),
                     variationPage(1, 30));
        // The path-only route answering 500 serves page 2, while page 1 has its own exact route.
        // The expected outcome carries no value at all, dropping the 30 variations already
        // fetched.
        server.route(path, "", 500);
        const auto variations = requestVariations(500);
        QVERIFY(!variations->success);
        QCOMPARE(variations->value, std::nullopt);
        QCOMPARE(variations->error, u"HTTP status 500"_s);
        QCOMPARE(server.count(path), 2);
    }

    void emptyFirstPageIsNoVariations()
    {
        // An empty first page counts as success with zero variations, and no second page is
        // requested.
        server.route(variationsOf(0), "[]");
        const auto variations = requestVariations(0);
        QVERIFY(variations->success);
        QCOMPARE(variations->value->size(), 0);
        QCOMPARE(server.count(variationsOf(0)), 1);
    }

    void productWithoutIdHasNoVariations()
    {
        // Without a product id, the request fails before any network call.
        const auto variations = requestVariations(std::nullopt);
        QVERIFY(!variations->success);
        QCOMPARE(variations->error, u"ID of product is nil. Very bad, very bad."_s);
        QVERIFY(server.requests().isEmpty());
    }
};

APP_TEST_MAIN(WooProductFetchTest)
#include "tst_wooproductfetch.moc"
