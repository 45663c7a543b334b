#include "../ShopFetch.h"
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
#include "shop/cart/Cart.h"
#include "shop/cart/ShopPrice.h"
#include "shop/screens/CartViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using platform::Strings;

namespace {

struct Stock
{
    std::optional<bool> inStock = true;
    std::optional<bool> manageStock = false;
    std::optional<qint64> stockQuantity;
};

void setStock(WooSellable &record, const Stock &stock)
{
    record.inStock = stock.inStock;
    record.manageStock = stock.manageStock;
    record.stockQuantity = stock.stockQuantity;
}

std::shared_ptr<WooProduct> product(qint64 id, const QString &price = u"2.5"_s, const Stock &stock = {})
{
    auto made = std::make_shared<WooProduct>();
    made->id = id;
    made->priceAmount = Money::fromJson(price);
    setStock(*made, stock);
    return made;
}

std::shared_ptr<WooProductVariation> variation(qint64 id, const Stock &stock = {})
{
    auto made = std::make_shared<WooProductVariation>();
    made->id = id;
    made->priceAmount = Money::fromJson(u"12.50"_s);
    setStock(*made, stock);
    return made;
}

QString outOfStock()
{
    return Strings::localized(u"cart_notification_out_of_stock"_s);
}

} // namespace

Q_DECLARE_METATYPE(Stock)

class CartTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<platform::NavigationController> navigation;
    std::unique_ptr<SnackbarRecorder> snackbars;
    QObject observerContext;
    int notifications = 0;

    Cart &cart() { return Cart::shared(); }

private Q_SLOTS:
    void initTestCase()
    {
        registerArticlesScreens();
        registerShopScreens();
        platform::NotificationCenter::defaultCenter().observe(
            Cart::cartUpdatedNotification, &Cart::shared(), &observerContext, [this](const void *) { ++notifications; });
    }

    void init()
    {
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        cart().items.clear();
        notifications = 0;
        navigation = std::make_unique<platform::NavigationController>(new platform::ViewController);
        snackbars = std::make_unique<SnackbarRecorder>();
    }

    void cleanup()
    {
        snackbars.reset();
        navigation.reset();
        cart().items.clear();
    }

    void canAddFollowsStockAndTheLineLimit_data()
    {
        QTest::addColumn<Stock>("productStock");
        QTest::addColumn<std::optional<Stock>>("variationStock");
        QTest::addColumn<int>("lineQuantity"); // 0: no line yet
        QTest::addColumn<bool>("allowed");
        const Stock managed0{true, true, 0};
        const Stock managed3{true, true, 3};
        QTest::newRow("not in stock, no line") << Stock{false, false, {}} << std::optional<Stock>() << 0 << false;
        QTest::newRow("managed 0, first unit") << managed0 << std::optional<Stock>() << 0 << true;
        QTest::newRow("managed 0, second unit") << managed0 << std::optional<Stock>() << 1 << false;
        QTest::newRow("stock 3, third unit") << managed3 << std::optional<Stock>() << 2 << true;
        QTest::newRow("stock 3, fourth unit") << managed3 << std::optional<Stock>() << 3 << false;
        QTest::newRow("unmanaged, 9 units") << Stock{} << std::optional<Stock>() << 9 << true;
        QTest::newRow("unmanaged, 10 units") << Stock{} << std::optional<Stock>() << 10 << false;
        QTest::newRow("managed 50, 10 units") << Stock{true, true, 50} << std::optional<Stock>() << 10 << false;
        QTest::newRow("variation's stock over product's") << managed0 << std::optional<Stock>(managed3) << 2 << true;
        QTest::newRow("variation out of stock") << Stock{} << std::optional<Stock>(Stock{false, false, {}}) << 0 << false;
        QTest::newRow("absent flags: in stock, unmanaged") << Stock{std::nullopt, std::nullopt, {}} << std::optional<Stock>() << 5
                                                          << true;
        QTest::newRow("managed without quantity") << Stock{true, true, {}} << std::optional<Stock>() << 9 << true;
    }

    void canAddFollowsStockAndTheLineLimit()
    {
        QFETCH(Stock, productStock);
        QFETCH(std::optional<Stock>, variationStock);
        QFETCH(int, lineQuantity);
        QFETCH(bool, allowed);
        const auto sold = product(1, u"1"_s, productStock);
        std::shared_ptr<WooProductVariation> chosen;
        if (variationStock)
            chosen = variation(7, *variationStock);
        const CartItem line(sold, chosen, lineQuantity);
        QCOMPARE(cart().canAdd(*sold, chosen.get(), lineQuantity ? &line : nullptr), allowed);
    }

    void addingTheSameProductRaisesOneLine()
    {
        const auto sold = product(1, u"2.5"_s, Stock{true, true, 3});
        for (int i = 0; i < 4; ++i)
            cart().addToCart(sold, nullptr, navigation.get());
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

    void variationsMakeTheirOwnLines()
    {
        const auto sold = product(1);
        sold->variations = QList<qint64>{7, 8};
        cart().addToCart(sold, variation(7), navigation.get());
        cart().addToCart(sold, variation(8), navigation.get());
        cart().addToCart(sold, variation(7), navigation.get());
        QCOMPARE(cart().items.size(), 2);
        QCOMPARE(cart().items.at(0)->quantity(), 2);
        QCOMPARE(cart().items.at(1)->quantity(), 1);
        QCOMPARE(notifications, 2);
    }

    void aProductWithoutIdIsRefused()
    {
        auto sold = product(1);
        sold->id.reset();
        cart().addToCart(sold, nullptr, navigation.get());
        QVERIFY(cart().items.isEmpty());
        QCOMPARE(snackbars->shown.size(), 1);
        QCOMPARE(snackbars->shown.first().text, outOfStock());
    }

    void theSnackbarButtonOpensTheCart()
    {
        cart().addToCart(product(1), nullptr, navigation.get());
        QCOMPARE(snackbars->shown.size(), 1);
        snackbars->shown.first().action();
        QVERIFY(qobject_cast<CartViewController *>(navigation->topViewController()));
    }

    void anExternalProductOpensItsPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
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
        cart().addToCart(sold, nullptr, navigation.get());
        QCOMPARE(bool(qobject_cast<WebViewController *>(navigation->topViewController())), opened);
        QCOMPARE(cart().items.size(), opened ? 0 : 1);
        QCOMPARE(snackbars->shown.size(), opened ? 0 : 1);
    }

    void aVariableProductOffersItsVariations()
    {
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
        cart().addToCart(sold, nullptr, navigation.get());
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->message(), Strings::localized(u"loading_variations"_s));
        QCOMPARE(alerts.last()->preferredStyle(), platform::AlertController::Style::ActionSheet);
        QTRY_COMPARE(alerts.count(), 2);
        QCOMPARE(alerts.last()->message(), Strings::localized(u"choose_variations"_s));
        QCOMPARE(alerts.last()->actionTitles(),
                 (QStringList{u"Color: Red, Size: M, $12.50"_s, u"$12.50"_s, Strings::localized(u"cancel"_s)}));
        QVERIFY(cart().items.isEmpty());
        QVERIFY(alerts.trigger(u"$12.50"_s));
        QTRY_COMPARE(cart().items.size(), 1);
        QCOMPARE(cart().items.first()->variation()->id, 33);
    }

    void aFailedVariationRequestChangesNothing()
    {
        server.route(u"/shop/wp-json/wc/v3/products/502/variations"_s, QByteArray("not json"));
        AlertRecorder alerts;
        LogCapture log;
        auto sold = product(502);
        sold->variations = QList<qint64>{1};
        cart().addToCart(sold, nullptr, navigation.get());
        QTRY_VERIFY(!navigation->presentedViewController());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(alerts.count(), 1);
        QVERIFY(cart().items.isEmpty());
        QVERIFY(snackbars->shown.isEmpty());
        QVERIFY(log.lines().contains(u"Error searching : Response returned unsuccessful"_s));
    }

    void pricesAndTotalsAreExact_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<QString>("total");
        QTest::newRow("12.5") << QStringList{u"12.5"_s} << QList<int>{1} << u"$12.50"_s;
        QTest::newRow("0") << QStringList{u"0"_s} << QList<int>{1} << u"$0.00"_s;
        QTest::newRow("12.999") << QStringList{u"12.999"_s} << QList<int>{1} << u"$13.00"_s;
        QTest::newRow("2.675") << QStringList{u"2.675"_s} << QList<int>{1} << u"$2.68"_s;
        QTest::newRow("two lines") << QStringList{u"2.5"_s, u"1.25"_s} << QList<int>{2, 1} << u"$6.25"_s;
        QTest::newRow("empty cart") << QStringList{} << QList<int>{} << u"$0.00"_s;
        QStringList large(10, u"1234.56"_s);
        QTest::newRow("ten lines of ten") << large << QList<int>(10, 10) << u"$123456.00"_s;
        // Around the largest price the shop can mean: past it a price is unreadable and counts as
        // nothing; totals stop at the 64-bit limit rather than wrap round to a negative amount.
        QTest::newRow("the largest price, ten times") << QStringList{u"100000000000"_s} << QList<int>{10}
                                                      << u"$1000000000000.00"_s;
        QTest::newRow("a cent past the largest") << QStringList{u"100000000000.01"_s} << QList<int>{1} << u"$0.00"_s;
        QTest::newRow("sixty quadrillion twice") << QStringList{u"60000000000000000"_s} << QList<int>{2} << u"$0.00"_s;
        const QString top = u"$92233720368547758.07"_s;
        QTest::newRow("a line past the limit") << QStringList{u"100000000000"_s} << QList<int>{2147483647} << top;
        QTest::newRow("lines past the limit together") << QStringList{u"100000000000"_s, u"99999999999"_s}
                                                       << QList<int>{500000, 500000} << top;
    }

    void pricesAndTotalsAreExact()
    {
        QFETCH(QStringList, prices);
        QFETCH(QList<int>, quantities);
        QFETCH(QString, total);
        for (int i = 0; i < prices.size(); ++i)
            cart().items.append(std::make_shared<CartItem>(product(i + 1, prices.at(i)), nullptr, quantities.at(i)));
        QCOMPARE(formatPrice(cart().totalPrice()), total);
    }
};

APP_TEST_MAIN(CartTest)
#include "tst_cart.moc"
