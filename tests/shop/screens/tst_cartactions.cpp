/*
 * Checks what CartActions::addToCart does to the shared cart and to the navigation controller it
 * is given. A stocked product becomes one cart line and shows a snackbar; an external product with
 * a valid web address opens its page; a variable product first offers its variations in alerts.
 * init starts WooOS on the fixture server, empties the shared Cart and creates a new navigation
 * controller and snackbar recorder. Cleanup drops these again and empties the cart. A cart-updated
 * observer, registered once in initTestCase, counts notifications, and init resets the count to
 * zero.
 */
#include "../ShopFetch.h"
#include "../StockedRecords.h"
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "SnackbarRecorder.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "articles/ArticlesScreens.h"
#include "articles/web/WebViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/NavigationController.h"
#include "shop/ShopScreens.h"
#include "shop/api/WooOS.h"
#include "shop/screens/CartActions.h"
#include "shop/screens/CartViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using platform::Strings;

namespace {

QString outOfStock()
{
    // Localized text expected in the snackbar whenever a product is refused.
    return Strings::localized(u"cart_notification_out_of_stock"_s);
}

} // namespace

// What adding to the cart shows over the screen that asked.
class CartActionsTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<platform::NavigationController> navigation;
    std::unique_ptr<SnackbarRecorder> snackbars;
    // Context the cart-updated observer is registered with; as a member, it lasts as long as the
    // test object.
    QObject observerContext;
    int notifications = 0;

    Cart &cart() { return Cart::shared(); }

private Q_SLOTS:
    void initTestCase()
    {
        registerArticlesScreens();
        registerShopScreens();
        // Registered once for all tests; each test reads only the count, which init resets.
        platform::NotificationCenter::defaultCenter().observe(Cart::cartUpdatedNotification, &Cart::shared(),
                                                              &observerContext,
                                                              [this](const void *) { ++notifications; });
    }

    void init()
    {
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        cart().items.clear();
        notifications = 0;
        // A plain root view controller gives addToCart a stack to push or present on.
        navigation = std::make_unique<platform::NavigationController>(new platform::ViewController);
        snackbars = std::make_unique<SnackbarRecorder>();
    }

    void cleanup()
    {
        snackbars.reset();
        navigation.reset();
        cart().items.clear();
    }

    void addingTheSameProductRaisesOneLine()
    {
        // The test expects this product's stock to let the line reach quantity 3. The first three
        // adds build one line; the fourth is refused with the out-of-stock snackbar and no button.
        // Only the first add posts a cart-updated notification.
        const auto sold = product(1, u"2.5"_s, Stock{true, true, 3});
        for (int i = 0; i < 4; ++i)
            CartActions::addToCart(sold, nullptr, navigation.get());
        QCOMPARE(cart().items.size(), 1);
        QCOMPARE(cart().items.first()->quantity(), 3);
        QCOMPARE(notifications, 1);
        QCOMPARE(snackbars->shown.size(), 4);
        QCOMPARE(snackbars->shown.at(0).text, Strings::localized(u"cart_notification_text"_s));
        QCOMPARE(snackbars->shown.at(0).buttonTitle, Strings::localized(u"cart_notification_action"_s));
        QCOMPARE(snackbars->shown.at(0).durationMs, 5000);
        QCOMPARE(snackbars->shown.at(3).text, outOfStock());
        QVERIFY(snackbars->shown.at(3).buttonTitle.isEmpty());
    }

    void aProductWithoutIdIsRefused()
    {
        auto sold = product(1);
        // Clearing the id makes addToCart refuse the product; the only feedback expected is the
        // out-of-stock snackbar.
        sold->id.reset();
        CartActions::addToCart(sold, nullptr, navigation.get());
        QVERIFY(cart().items.isEmpty());
        QCOMPARE(snackbars->shown.size(), 1);
        QCOMPARE(snackbars->shown.first().text, outOfStock());
    }

    void theSnackbarButtonOpensTheCart()
    {
        CartActions::addToCart(product(1), nullptr, navigation.get());
        QCOMPARE(snackbars->shown.size(), 1);
        // Calling the recorded action stands in for tapping the snackbar's button.
        snackbars->shown.first().action();
        QVERIFY(qobject_cast<CartViewController *>(navigation->topViewController()));
    }

    void anExternalProductOpensItsPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        // Only an address with a web scheme and a host opens a WebViewController. Every other row
        // falls through to an ordinary cart add with one snackbar.
        QTest::newRow("web address") << "https://example.com/buy" << true;
        QTest::newRow("no host") << "https:///buy" << false;
        QTest::newRow("no scheme") << "example.com/buy" << false;
        QTest::newRow("not web") << "javascript:alert(1)" << false;
    }

    void anExternalProductOpensItsPage()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        auto sold = product(1);
        sold->externalURL = QUrl(address);
        CartActions::addToCart(sold, nullptr, navigation.get());
        QCOMPARE(bool(qobject_cast<WebViewController *>(navigation->topViewController())), opened);
        QCOMPARE(cart().items.size(), opened ? 0 : 1);
        QCOMPARE(snackbars->shown.size(), opened ? 0 : 1);
    }

    void aVariableProductOffersItsVariations()
    {
        // Builds two variations at 12.50: 32 keeps the fixture's attributes and 33 has none. Their
        // sheet titles are therefore the attribute list plus the price, and the price alone.
        QJsonObject bare = QJsonDocument::fromJson(FixtureServer::fixture(u"shop/variation.json"_s)).object();
        bare.insert(u"id"_s, 32);
        bare.insert(u"price"_s, u"12.50"_s);
        bare.insert(u"stock_status"_s, u"instock"_s);
        QJsonObject plain = bare;
        plain.insert(u"id"_s, 33);
        plain.remove(u"attributes"_s);
        server.route(u"/shop/wp-json/wc/v3/products/501/variations"_s,
                     QJsonDocument(QJsonArray{bare, plain}).toJson(QJsonDocument::Compact));
        AlertRecorder alerts;
        auto sold = product(501);
        sold->variations = QList<qint64>{32, 33};
        CartActions::addToCart(sold, nullptr, navigation.get());
        // A loading sheet appears at once; the choice sheet follows only when the variations
        // arrive, which the QTRY check waits for.
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->message(), Strings::localized(u"loading_variations"_s));
        QCOMPARE(alerts.last()->preferredStyle(), platform::AlertController::Style::ActionSheet);
        QTRY_COMPARE(alerts.count(), 2);
        QCOMPARE(alerts.last()->message(), Strings::localized(u"choose_variations"_s));
        QCOMPARE(alerts.last()->actionTitles(),
                 (QStringList{u"Color: Red, Size: M, $12.50"_s, u"$12.50"_s, Strings::localized(u"cancel"_s)}));
        QVERIFY(cart().items.isEmpty());
        // Choosing the attribute-less entry adds variation 33; the cart fills asynchronously, so
        // its size is polled.
        QVERIFY(alerts.trigger(u"$12.50"_s));
        QTRY_COMPARE(cart().items.size(), 1);
        QCOMPARE(cart().items.first()->variation()->id, 33);
    }

    void aFailedVariationRequestChangesNothing()
    {
        // A body that is not JSON makes the variation request fail.
        server.route(u"/shop/wp-json/wc/v3/products/502/variations"_s, QByteArray("not json"));
        AlertRecorder alerts;
        LogCapture log;
        auto sold = product(502);
        sold->variations = QList<qint64>{1};
        CartActions::addToCart(sold, nullptr, navigation.get());
        // The loading sheet must be dismissed; waitUntilQuiet then ensures no late event adds a
        // line, a snackbar or a second alert.
        QTRY_VERIFY(!navigation->presentedViewController());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(alerts.count(), 1);
        QVERIFY(cart().items.isEmpty());
        QVERIFY(snackbars->shown.isEmpty());
        // The failure is expected only in the log, not on screen.
        QVERIFY(log.lines().contains(u"Error searching : Response returned unsuccessful"_s));
    }
};

APP_TEST_MAIN(CartActionsTest)
#include "tst_cartactions.moc"
