/*
 * Tests CookieCart::start, which sends each line of the shared cart to the shop site as an
 * add-to-cart request and then reports one success flag through its callback. A FixtureServer
 * answers /shop/ with addedToCartAnswer and logs every request, and a ScopedConfig made in init
 * points the shop site setting at it for the current test only. replay records each reported flag
 * in outcomes, so tests can check that exactly one outcome arrives and what it is. The cases cover
 * an empty cart, request order and cookies, a failing line stopping the replay, an unreachable
 * site, and a replay cut short by destroying its context.
 */
#include "../AddedToCartAnswer.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/network/HttpSession.h"
#include "shop/cart/Cart.h"
#include "shop/checkout/CookieCart.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// The product and optional variation carry only ids; when a variation is given, the request is
// expected to send its id, as line(12, 3, 31) gives add-to-cart=31.
std::shared_ptr<CartItem> line(qint64 productId, qint64 quantity, std::optional<qint64> variationId = {})
{
    auto product = std::make_shared<WooProduct>();
    product->id = productId;
    std::shared_ptr<WooProductVariation> variation;
    if (variationId) {
        variation = std::make_shared<WooProductVariation>();
        variation->id = variationId;
    }
    return std::make_shared<CartItem>(product, variation, quantity);
}

} // namespace

Q_DECLARE_METATYPE(FixtureServer::Reply)

class CookieCartTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> config;
    QList<bool> outcomes;

    // The add-to-cart requests the site saw, in order.
    QList<FixtureServer::Request> addToCartRequests() const
    {
        QList<FixtureServer::Request> found;
        for (const FixtureServer::Request &request : server.requests()) {
            // Any logged request without an add-to-cart value is left out.
            if (!request.queryValues(u"add-to-cart"_s).isEmpty())
                found.append(request);
        }
        return found;
    }

    void replay(QObject *context)
    {
        // Every reported flag is kept, so a second callback would show up as an extra entry.
        CookieCart::start(Cart::shared(), context, [this](bool success) { outcomes.append(success); });
    }

private Q_SLOTS:
    void init()
    {
        // Routes are set again and the log cleared for each test, so request counts start at zero.
        server.route(u"/shop/"_s, addedToCartAnswer());
        server.route(u"/shop/cart/"_s, "<html><body>Cart</body></html>", 200, "text/html");
        server.clearLog();
        config = std::make_unique<ScopedConfig>(
            [this](Config::Settings &settings) { settings.shopSiteUrl = server.base() + u"/shop/"_s; });
        outcomes.clear();
        Cart::shared().items.clear();
    }

    void cleanup()
    {
        // Waits for pending network work before the config scope ends, so a late reply cannot
        // reach the next test.
        QVERIFY(waitUntilQuiet());
        Cart::shared().items.clear();
        config.reset();
    }

    void emptyCartSendsNothing()
    {
        QObject context;
        replay(&context);
        // An empty cart still reports success, without sending any request.
        QTRY_COMPARE(outcomes, QList<bool>{true});
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requests().isEmpty());
    }

    void linesGoOneAfterAnotherWithTheSiteCookie()
    {
        // Left from an earlier visit: must not reach the site again.
        FixtureServer::Reply old;
        old.headers = {{"Set-Cookie", "stale=1; Path=/"}};
        server.route(u"/old"_s, old);
        QObject context;
        bool oldDone = false;
        // Goes through CookieCart's own cookie storage, so the stale cookie sits there before the
        // replay starts.
        CookieCart::cookieStorage().get(server.url(u"/old"_s), &context,
                                        [&](const platform::HttpResponse &) { oldDone = true; });
        QTRY_VERIFY(oldDone);
        QVERIFY(!CookieCart::cookieStorage().cookies().isEmpty());

        Cart::shared().items = {line(11, 1), line(12, 3, 31), line(13, 2)};
        LogCapture log;
        replay(&context);
        QTRY_COMPARE(outcomes, QList<bool>{true});
        QVERIFY(waitUntilQuiet());
        // Exactly one outcome, even after everything has gone quiet.
        QCOMPARE(outcomes.size(), 1);

        const auto requests = addToCartRequests();
        QCOMPARE(requests.size(), 3);
        const QStringList targets{u"/shop/?add-to-cart=11&quantity=1"_s, u"/shop/?add-to-cart=31&quantity=3"_s,
                                  u"/shop/?add-to-cart=13&quantity=2"_s};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(requests[i].target, targets[i]);
            // Each request is logged with "Requesting: " and its full address.
            QVERIFY(log.contains(u"Requesting: "_s + server.base() + targets[i]));
            QVERIFY(!requests[i].header("Cookie").contains("stale"));
        }
        // The first request goes out without cookies; the later ones carry cookies the site set in
        // earlier answers, the session cookie by the second and the item-count cookie by the
        // third.
        QVERIFY(requests[0].header("Cookie").isEmpty());
        QVERIFY(requests[1].header("Cookie").contains("wp_woocommerce_session_x=abc123"));
        QVERIFY(requests[2].header("Cookie").contains("woocommerce_items_in_cart=1"));
    }

    void failureEndsTheReplay_data()
    {
        QTest::addColumn<FixtureServer::Reply>("secondAnswer");
        FixtureServer::Reply dropped;
        // The connection closes after the response head is sent, with no body.
        dropped.drop = FixtureServer::Drop::AfterHead;
        FixtureServer::Reply notFound;
        notFound.status = 404;
        FixtureServer::Reply serverError;
        serverError.status = 500;
        QTest::newRow("dropped") << dropped;
        QTest::newRow("404") << notFound;
        QTest::newRow("500") << serverError;
    }

    void failureEndsTheReplay()
    {
        QFETCH(FixtureServer::Reply, secondAnswer);
        // Only the second line's request gets the failing answer; the first succeeds and the third
        // must never be sent.
        server.route(u"/shop/?add-to-cart=12&quantity=1"_s, secondAnswer);
        Cart::shared().items = {line(11, 1), line(12, 1), line(13, 1)};
        QObject context;
        replay(&context);
        QTRY_COMPARE(outcomes, QList<bool>{false});
        QVERIFY(waitUntilQuiet());
        QCOMPARE(outcomes.size(), 1);
        // Two requests: the first line and the failing second.
        QCOMPARE(addToCartRequests().size(), 2);
    }

    void unreachableSiteFails()
    {
        ScopedConfig closed([](Config::Settings &settings) {
            // An address where nothing listens, so the first request fails.
            settings.shopSiteUrl = FixtureServer::closedPortUrl(u"/shop/"_s).toString();
        });
        Cart::shared().items = {line(11, 1)};
        QObject context;
        replay(&context);
        QTRY_COMPARE(outcomes, QList<bool>{false});
    }

    void replayEndsWithItsContext()
    {
        // The first add-to-cart request is held unanswered until it is released.
        server.hold(u"/shop/"_s);
        Cart::shared().items = {line(11, 1), line(12, 1)};
        auto context = std::make_unique<QObject>();
        replay(context.get());
        QTRY_COMPARE(server.count(u"/shop/"_s), 1);
        // The context is destroyed while the first request is still open; once it is released, no
        // outcome may be reported and no second line may be sent.
        context.reset();
        server.release(u"/shop/"_s);
        QVERIFY(waitUntilQuiet());
        QVERIFY(outcomes.isEmpty());
        QCOMPARE(addToCartRequests().size(), 1);
    }
};

APP_TEST_MAIN(CookieCartTest)
#include "tst_cookiecart.moc"
