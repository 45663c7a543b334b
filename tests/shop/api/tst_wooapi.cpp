/*
 * Tests WooAPI's fetches against a local FixtureServer. init starts a session at the server's
 * /shop/ address with keys full of characters a query must escape, clears the server's request log
 * and starts capturing console lines and Qt messages. cleanup fails the test if any captured line
 * holds a key as typed, percent-encoded or by its first eight characters, then drops the captures
 * and the session. The tests cover how each failure is reported, how the log cuts long answers
 * short, how the query is built, requests that outlive their session, rejected site addresses and
 * starting from settings.
 */
#include "../ShopFetch.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductCategory.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kProductPath = u"/shop/wp-json/wc/v3/products/794"_s;
const QString kCategoriesPath = u"/shop/wp-json/wc/v3/products/categories"_s;
const QString kProductsPath = u"/shop/wp-json/wc/v3/products"_s;

// How a row's answer reaches the client: served as given, from an address nobody listens on, cut
// off after the head, or held 1500 ms before the reply.
enum class Delivery { Answer, ClosedPort, Drop, Idle };

} // namespace

// Registers Delivery with Qt's meta-type system so a QTest column can hold it.
Q_DECLARE_METATYPE(Delivery)

class WooApiTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Created in init and destroyed in cleanup after the check, so each test sees only its own
    // lines.
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<QtMessageCapture> messages;
    // Receiver context for every completion; it lives as long as the test object.
    QObject context;

    void startSession(const QString &base)
    {
        WooOS::start(QUrl(base + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
    }

private Q_SLOTS:
    void init()
    {
        // The request log is cleared after the session starts, so server.requests() holds only
        // what the test itself sends.
        startSession(server.base());
        server.clearLog();
        log = std::make_unique<LogCapture>();
        messages = std::make_unique<QtMessageCapture>();
    }

    void cleanup()
    {
        // Checked before the captures are reset, since their lines go with them.
        ShopTest::verifyNoLineHolds(log->lines() + messages->lines(),
                                    {ShopTest::consumerKey, ShopTest::consumerSecret});
        messages.reset();
        log.reset();
        WooOS::shared.reset();
    }

    // An empty error column means that fetch must succeed; listed is the expected item count of a
    // successful list.
    void fetchesTellEveryFailure_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("objectError"); // empty: a record
        QTest::addColumn<QString>("arrayError");  // empty: a list
        QTest::addColumn<int>("listed");

        const QString parse = WooAPI::objectFailureText();
        const QString unsuccessful = WooAPI::arrayFailureText();
        const QString notArray = WooAPI::arrayJsonErrorText();
        const QByteArray unauthorized = FixtureServer::fixture(u"shop/error_unauthorized.json"_s);
        const QString message = u"Sorry, you cannot list resources."_s;
        const auto row = [](const char *name, Delivery delivery, const QByteArray &body, int status,
                            const QString &objectError, const QString &arrayError, int listed = 0) {
            QTest::newRow(name) << delivery << body << status << objectError << arrayError << listed;
        };
        // Two objects: the single-record fetch fails with the object failure text because an array
        // is no object, while the list succeeds with 2 items.
        row("two objects", Delivery::Answer, R"([{"id":1},{"id":2}])", 200, parse, {}, 2);
        row("empty array", Delivery::Answer, "[]", 200, parse, {}, 0);
        row("an element no object", Delivery::Answer, "[{},1]", 200, parse, notArray);
        // The reverse: {"id":15} fills the record, checked below for id 15, and the list fails
        // because the answer is no array.
        row("an object", Delivery::Answer, R"({"id":15})", 200, {}, notArray);
        row("401 error object", Delivery::Answer, unauthorized, 401, message, message);
        row("404 html", Delivery::Answer, "<html><body>Not Found</body></html>", 404, u"HTTP status 404"_s,
            u"HTTP status 404"_s);
        row("500 empty", Delivery::Answer, {}, 500, u"HTTP status 500"_s, u"HTTP status 500"_s);
        // Valid JSON that is no array gets the array JSON error, whereas unreadable text, an empty
        // body or no answer at all gets the plain unsuccessful text.
        row("200 bare text", Delivery::Answer, "\"x\"", 200, parse, notArray);
        row("200 no json", Delivery::Answer, "x", 200, parse, unsuccessful);
        row("200 empty", Delivery::Answer, {}, 200, parse, unsuccessful);
        row("closed port", Delivery::ClosedPort, {}, 0, parse, unsuccessful);
        row("dropped connection", Delivery::Drop, {}, 0, parse, unsuccessful);
        // The body would be a good empty list, but its 1500 ms delay outlasts the limits set
        // below, so both fetches fail.
        row("idle timeout", Delivery::Idle, "[]", 200, parse, unsuccessful);
    }
    void fetchesTellEveryFailure()
    {
        QFETCH(Delivery, delivery);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, objectError);
        QFETCH(QString, arrayError);
        QFETCH(int, listed);

        FixtureServer::Reply reply;
        reply.body = body;
        reply.status = status;
        reply.contentType = body.startsWith('<') ? "text/html" : "application/json";
        reply.drop = delivery == Delivery::Drop ? FixtureServer::Drop::AfterHead : FixtureServer::Drop::No;
        reply.delayMs = delivery == Delivery::Idle ? 1500 : 0;
        // Both paths get the same reply: the record fetch goes to the product path and the list to
        // the categories path.
        server.route(kProductPath, reply);
        server.route(kCategoriesPath, reply);
        if (delivery == Delivery::ClosedPort)
            startSession(FixtureServer::closedPortUrl().toString(QUrl::StripTrailingSlash));
        if (delivery == Delivery::Idle)
            WooOS::shared->api->setLimits({200, 0});

        auto object = std::make_shared<ObjectOutcome<WooProductCategory>>();
        auto array = std::make_shared<ArrayOutcome<WooProductCategory>>();
        // The record is decoded as a WooProductCategory although it comes from the product
        // address; only how its answer parses matters here.
        WooOS::getObject<WooProductCategory>(WooRequestType::GetProduct(794), &context, recordInto(object));
        WooProductCategory::requestCategories(10, &context, recordInto(array));
        verifyCompletedOnce(*object);
        verifyCompletedOnce(*array);

        QCOMPARE(object->success, objectError.isEmpty());
        QCOMPARE(object->error, objectError.isEmpty() ? std::nullopt : std::optional<QString>(objectError));
        QCOMPARE(bool(object->value), objectError.isEmpty());
        if (object->value)
            QCOMPARE(object->value->id, std::optional<qint64>(15));

        QCOMPARE(array->success, arrayError.isEmpty());
        QCOMPARE(array->error, arrayError.isEmpty() ? std::nullopt : std::optional<QString>(arrayError));
        QCOMPARE(array->value.has_value(), arrayError.isEmpty());
        QCOMPARE(array->value.value_or(QList<std::shared_ptr<WooProductCategory>>()).size(), listed);
        // A list failure says why on the console; a single record's does not.
        QCOMPARE(log->lines().isEmpty(), arrayError.isEmpty());
    }

    // The echoed keys are written 40 times into a JSON object that the list fetch cannot use. The
    // log must hold the error line and the answer cut to 300 characters with the keys masked, and
    // cleanup then checks that no form of a key got through.
    void answersNoListLogTheirJsonCutShort()
    {
        const QString echoed = u"echo %1 %2 "_s.arg(ShopTest::consumerKey, ShopTest::consumerSecret);
        const QByteArray answer = QJsonDocument(QJsonObject{{u"note"_s, echoed.repeated(40)}}).toJson();
        server.route(kCategoriesPath, answer);
        auto array = std::make_shared<ArrayOutcome<WooProductCategory>>();
        WooProductCategory::requestCategories(10, &context, recordInto(array));
        verifyCompletedOnce(*array);
        QCOMPARE(log->lines().size(), 2);
        QCOMPARE(log->lines().first(), u"Error: "_s);
        const QString data = log->lines().last();
        QVERIFY2(data.startsWith(u"Response data: {\"note\":\"echo ***"_s), qPrintable(data));
        QCOMPARE(data.size(), u"Response data: "_s.size() + 300);
    }

    // Whatever the query's order and a status sent twice, the route's items match; a search
    // arrives as typed.
    void serverReadsTheQueryAsThePhpSiteDoes()
    {
        // Holds &, =, +, a space, a non-ASCII letter and #, each of which a wrong encoding would
        // change.
        const QString search = u"a&b=c+d \u00e9#x"_s;
        // The route lists the keys first while the client sends them last, as the checks below
        // show.
        server.route(ShopTest::target(kProductsPath, ShopTest::keys()
                                                         + QList<QPair<QString, QString>>{{u"status"_s, u"publish"_s},
                                                                                          {u"search"_s, search},
                                                                                          {u"per_page"_s, u"30"_s}}),
                     FixtureServer::fixture(u"shop/product.json"_s).prepend('[').append(']'));
        auto products = std::make_shared<ArrayOutcome<WooProduct>>();
        WooProduct::requestProducts({WooProductRequestParameter::search(search)}, &context, recordInto(products));
        verifyCompletedOnce(*products);
        QVERIFY(products->success);
        QCOMPARE(products->value->size(), 1);
        const FixtureServer::Request request = server.requests().constLast();
        QCOMPARE(request.queryValues(u"search"_s), QStringList{search});
        QCOMPARE(request.query.last(), qMakePair(u"consumer_secret"_s, ShopTest::consumerSecret));
        QCOMPARE(request.query.at(request.query.size() - 2), qMakePair(u"consumer_key"_s, ShopTest::consumerKey));
    }

    // The answer of a request under way still arrives when a new shop grid replaces the session,
    // and the old client is gone at once: the request holds nothing of it.
    void requestOutlivesItsSession()
    {
        // Holding the answer keeps the request under way; the count of 1 proves it reached the
        // server before the session is replaced.
        server.routeFile(kCategoriesPath, u"shop/categories.json"_s);
        server.hold(kCategoriesPath);
        const std::weak_ptr<WooAPI> firstClient = WooOS::shared->api;
        auto array = std::make_shared<ArrayOutcome<WooProductCategory>>();
        WooProductCategory::requestCategories(10, &context, recordInto(array));
        QTRY_COMPARE(server.count(kCategoriesPath), 1);

        startSession(server.base());
        // The weak pointer expiring shows that the new start dropped the last owner of the old
        // client.
        QVERIFY(firstClient.expired());
        server.release(kCategoriesPath);
        verifyCompletedOnce(*array);
        QVERIFY(array->success);
        QCOMPARE(array->value->size(), 2);
    }

    void withoutSessionNothingIsSent_data()
    {
        QTest::addColumn<QString>("site");
        QTest::newRow("http to another machine") << u"http://shop.example/"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("no address") << u"shop.example"_s;
        QTest::newRow("file") << u"file:///tmp/shop/"_s;
    }
    void withoutSessionNothingIsSent()
    {
        QFETCH(QString, site);
        // A rejected start also clears the session that init made, so the fetches below have none.
        QVERIFY(!WooOS::start(QUrl(site), ShopTest::consumerKey, ShopTest::consumerSecret));
        QVERIFY(!WooOS::shared);
        auto products = std::make_shared<ArrayOutcome<WooProduct>>();
        auto product = std::make_shared<ObjectOutcome<WooProduct>>();
        WooProduct::requestProducts({}, &context, recordInto(products));
        WooProduct::requestProduct(794, &context, recordInto(product));
        // With no session each fetch still completes once, with the no-session text, and the
        // server sees no request.
        verifyCompletedOnce(*products);
        verifyCompletedOnce(*product);
        QCOMPARE(products->error, WooOS::noSessionText());
        QCOMPARE(product->error, WooOS::noSessionText());
        QVERIFY(server.requests().isEmpty());
    }

    void sessionStartsFromTheSettings()
    {
        ScopedConfig settings([&](Config::Settings &s) {
            s.shopSiteUrl = server.base() + "/shop/"_L1;
            s.shopConsumerKey = ShopTest::consumerKey;
            s.shopConsumerSecret = ShopTest::consumerSecret;
        });
        const auto session = WooOS::startWithSettings();
        QCOMPARE(WooOS::shared, session);
        QCOMPARE(session->api->siteURL(), QUrl(server.base() + "/shop/"_L1));
        QCOMPARE(session->api->consumerKey(), ShopTest::consumerKey);
        QCOMPARE(session->api->consumerSecret(), ShopTest::consumerSecret);
        QVERIFY(!session->username);
    }
};

APP_TEST_MAIN(WooApiTest)
#include "tst_wooapi.moc"
