/*
 * Drives the web checkout end to end against a local FixtureServer, whose request log lets each
 * test assert on what reached which path. Pressing the cart screen's pay button should open a
 * CheckoutViewController. That controller is expected to make requests to the shop root before
 * loading the checkout page; if those requests fail, the checkout page is never requested. Before
 * each test, init restores the default routes, clears the log, points the shop address at the
 * server through a ScopedConfig and puts two lines in the shared cart. After each test, cleanup
 * drops the navigation stack, the config and the cart lines.
 */
#include "AddedToCartAnswer.h"
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WebPageDriver.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "shop/ShopScreens.h"
#include "shop/cart/Cart.h"
#include "shop/checkout/CheckoutViewController.h"
#include "shop/screens/CartFooterCell.h"
#include "shop/screens/CartViewController.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Builds a cart line for a product with the given id, a fixed name and price 9.5, no second item,
// and the given quantity.
std::shared_ptr<CartItem> line(qint64 id, qint64 quantity)
{
    auto product = std::make_shared<WooProduct>();
    product->id = id;
    product->name = u"Tide chart"_s;
    product->priceAmount = Money::fromJson(u"9.5"_s);
    return std::make_shared<CartItem>(product, nullptr, quantity);
}

QByteArray html(const QByteArray &body)
{
    return "<html><head><title>Saltmere Harbour Shop</title></head><body>" + body + "</body></html>";
}

} // namespace

class WebCheckoutTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Held in a pointer so each test gets a fresh config in init and cleanup can drop it.
    std::unique_ptr<ScopedConfig> config;
    std::unique_ptr<platform::NavigationController> navigation;
    // Owns the cart-update observation registered once in initTestCase; notifications counts every
    // post made while the tests run.
    QObject observerContext;
    int notifications = 0;

    // The cart screen pushed over a first screen, then its pay button pressed.
    CheckoutViewController *openCheckout()
    {
        // A plain root controller sits under the cart, so a fully unwound stack has exactly one
        // controller.
        navigation = std::make_unique<platform::NavigationController>(new platform::ViewController);
        navigation->view()->resize(390, 844);
        navigation->view()->show();
        auto *cart = new CartViewController;
        navigation->pushViewController(cart, false);
        QTest::mouseClick(cart->cartFooter()->payButton(), Qt::LeftButton);
        // Yields null when pressing pay did not leave a checkout on top, which callers catch with
        // QVERIFY.
        return qobject_cast<CheckoutViewController *>(navigation->topViewController());
    }

    QList<FixtureServer::Request> requestsTo(const QString &path) const
    {
        QList<FixtureServer::Request> found;
        for (const FixtureServer::Request &request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerShopScreens();
        // Observes only updates posted by the shared cart, so the count in
        // placedOrderEmptiesTheCart reflects that cart alone.
        platform::NotificationCenter::defaultCenter().observe(Cart::cartUpdatedNotification, &Cart::shared(),
                                                              &observerContext,
                                                              [this](const void *) { ++notifications; });
        server.route(u"/shop/cart/"_s, html("Cart"), 200, "text/html");
        FixtureServer::Reply placed;
        placed.status = 302;
        placed.contentType = "text/html";
        // The pay POST answers with a redirect to the order-received page routed just below.
        placed.headers = {{"Location", "/shop/checkout/order-received/77/?key=wc_order_x"}};
        server.route(u"/shop/checkout/pay"_s, placed);
        server.route(u"/shop/checkout/order-received/77/"_s, html("<h1>Order received</h1>"), 200, "text/html");
    }

    void init()
    {
        // Re-routed in every init because failedReplayOffersRetry and others replace these routes.
        server.route(u"/shop/"_s, addedToCartAnswer());
        server.route(u"/shop/checkout/"_s, html("Checkout"), 200, "text/html");
        // Clearing the log makes requestsTo count only the current test's traffic.
        server.clearLog();
        config = std::make_unique<ScopedConfig>(
            [this](Config::Settings &settings) { settings.shopSiteUrl = server.base() + u"/shop/"_s; });
        // Two lines, so a replay of one request per line shows as two requests to the shop root.
        Cart::shared().items = {line(11, 1), line(12, 2)};
        notifications = 0;
    }

    void cleanup()
    {
        navigation.reset();
        config.reset();
        Cart::shared().items.clear();
    }

    void placedOrderEmptiesTheCart_data()
    {
        QTest::addColumn<bool>("sentAtOnce");
        // Covers a submit fired by the page's own script before loading finishes, and a submit
        // made after the loading view is gone.
        QTest::newRow("form sent while the page loads") << true;
        QTest::newRow("form sent from the loaded page") << false;
    }

    void placedOrderEmptiesTheCart()
    {
        QFETCH(bool, sentAtOnce);
        const QByteArray form = "<form id=order method=post action='/shop/checkout/pay'>"
                                "<input name=payment_method value=cod></form>";
        server.route(u"/shop/checkout/"_s,
                     html(sentAtOnce ? form + "<script>document.getElementById('order').submit();</script>" : form),
                     200, "text/html");
        CheckoutViewController *checkout = openCheckout();
        QVERIFY(checkout);
        if (!sentAtOnce) {
            // As the customer pressing "Place order" once the page shows.
            QTRY_VERIFY(!checkout->loadingView()->isVisible());
            evaluate(checkout->webView(), u"document.getElementById('order').submit()"_s);
        }
        QTRY_VERIFY(checkout->completedView()->isVisible());
        QTRY_VERIFY(!checkout->loadingView()->isVisible());

        // Two requests, matching the two lines init puts in the cart.
        QCOMPARE(requestsTo(u"/shop/"_s).size(), 2);
        const auto page = requestsTo(u"/shop/checkout/"_s);
        const auto pay = requestsTo(u"/shop/checkout/pay"_s);
        QCOMPARE(page.size(), 1);
        QCOMPARE(pay.size(), 1);
        QCOMPARE(pay.first().method, "POST"_ba);
        QVERIFY(page.first().header("Cookie").contains("wp_woocommerce_session_x=abc123"));
        // The session cookie must travel with both the checkout page load and the order POST.
        QVERIFY(pay.first().header("Cookie").contains("wp_woocommerce_session_x=abc123"));
        // The page script runs once the order page's document is ready, which may follow its commit.
        QTRY_COMPARE(
            evaluate(checkout->webView(), u"document.querySelector('meta[name=viewport]').content"_s).toString(),
            u"width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no"_s);

        QVERIFY(Cart::shared().items.isEmpty());
        // Placing the order must post exactly one cart update, not one per removed line.
        QCOMPARE(notifications, 1);

        QTest::mouseClick(checkout->completedButton(), Qt::LeftButton);
        // The completed button unwinds past both the checkout and the cart, back to the root
        // controller.
        QCOMPARE(navigation->viewControllers().size(), 1);
    }

    // The site's cart cookie goes with the checkout's first request, and to no other site the
    // checkout page sends the customer on to (cookies know hosts, not ports: the other site is
    // this machine under another name).
    void theCartCookieStaysOnTheShopsSite()
    {
        FixtureServer elsewhere;
        elsewhere.route(u"/landing"_s, html("Elsewhere"), 200, "text/html");
        server.route(
            u"/shop/checkout/"_s,
            FixtureServer::redirect(u"http://localhost:%1/landing"_s.arg(QUrl(elsewhere.base()).port()).toUtf8()));
        openCheckout();
        QTRY_COMPARE(elsewhere.count(u"/landing"_s), 1);
        QVERIFY(requestsTo(u"/shop/checkout/"_s).first().header("Cookie").contains("wp_woocommerce_session_x=abc123"));
        // An empty header means no cookie at all was sent to the other site.
        QCOMPARE(elsewhere.requests().first().header("Cookie"), QByteArray());
    }

    void failedReplayOffersRetry()
    {
        server.route(u"/shop/"_s, html("Critical error"), 500, "text/html");
        AlertRecorder alerts;
        CheckoutViewController *checkout = openCheckout();
        QTRY_COMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->title(), u"Error"_s);
        QCOMPARE(alerts.last()->actionTitles(), (QStringList{u"Retry"_s, u"Cancel"_s}));
        // A failed replay must stop before the checkout page is requested and leave both cart
        // lines in place.
        QVERIFY(requestsTo(u"/shop/checkout/"_s).isEmpty());
        QCOMPARE(Cart::shared().items.size(), 2);

        // Restoring the shop root's normal answer before pressing Retry lets the second attempt
        // succeed and load the checkout page exactly once.
        server.route(u"/shop/"_s, addedToCartAnswer());
        QVERIFY(alerts.trigger(u"Retry"_s));
        QTRY_VERIFY(!checkout->loadingView()->isVisible());
        QCOMPARE(requestsTo(u"/shop/checkout/"_s).size(), 1);
    }
};

APP_TEST_MAIN(WebCheckoutTest)
#include "tst_web_checkout.moc"
