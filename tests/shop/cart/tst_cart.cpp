/*
 * Tests the shared Cart: whether one more unit may be added given product and variation stock and
 * a per-line limit, what each addToCart call reports, how repeated additions merge into lines, and
 * how line prices are summed and formatted. The cart is a single shared instance, so init and
 * cleanup empty its items directly and every test starts from an empty cart. initTestCase observes
 * the cart's update notification once for the whole run, and the notifications count, reset in
 * init, shows which calls announced a change. Products and variations with chosen stock come from
 * the StockedRecords helpers product and variation.
 */
#include "../StockedRecords.h"
#include "TestEnvironment.h"
#include "platform/foundation/NotificationCenter.h"
#include "shop/cart/Cart.h"
#include "shop/cart/ShopPrice.h"

#include <QApplication>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Stock)
Q_DECLARE_METATYPE(Cart::Addition)

class CartTest : public QObject
{
    Q_OBJECT

    QObject observerContext;
    // The number of cart update notifications seen since the current test began.
    int notifications = 0;

    // Always the one shared instance, which is why its items are emptied around every test.
    Cart &cart() { return Cart::shared(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Registered once for the whole run, so deliveries keep counting across tests and only
        // init's reset makes the count per test.
        platform::NotificationCenter::defaultCenter().observe(Cart::cartUpdatedNotification, &Cart::shared(),
                                                              &observerContext,
                                                              [this](const void *) { ++notifications; });
    }

    void init()
    {
        cart().items.clear();
        // The count is reset after clearing, so only the test's own calls are counted.
        notifications = 0;
    }

    void cleanup() { cart().items.clear(); }

    void canAddFollowsStockAndTheLineLimit_data()
    {
        QTest::addColumn<Stock>("productStock");
        QTest::addColumn<std::optional<Stock>>("variationStock");
        QTest::addColumn<int>("lineQuantity"); // 0: no line yet
        QTest::addColumn<bool>("allowed");
        const Stock managed0{true, true, 0};
        const Stock managed3{true, true, 3};
        QTest::newRow("not in stock, no line") << Stock{false, false, {}} << std::optional<Stock>() << 0 << false;
        // Per the row, a managed quantity of 0 still lets the first unit in, but not a second.
        QTest::newRow("managed 0, first unit") << managed0 << std::optional<Stock>() << 0 << true;
        QTest::newRow("managed 0, second unit") << managed0 << std::optional<Stock>() << 1 << false;
        // With a managed quantity of 3 and 2 already in the line, the third unit fits; with 3 in
        // the line, a fourth is refused.
        QTest::newRow("stock 3, third unit") << managed3 << std::optional<Stock>() << 2 << true;
        QTest::newRow("stock 3, fourth unit") << managed3 << std::optional<Stock>() << 3 << false;
        // Unmanaged stock has no quantity bound, but a line may not grow past ten units: 9 held
        // allows a tenth, 10 held refuses an eleventh.
        QTest::newRow("unmanaged, 9 units") << Stock{} << std::optional<Stock>() << 9 << true;
        QTest::newRow("unmanaged, 10 units") << Stock{} << std::optional<Stock>() << 10 << false;
        // The ten-unit line limit holds even when the managed stock is larger.
        QTest::newRow("managed 50, 10 units") << Stock{true, true, 50} << std::optional<Stock>() << 10 << false;
        // When a variation is chosen, its stock decides instead of the product's, so the product's
        // 0 does not block a third unit.
        QTest::newRow("variation's stock over product's") << managed0 << std::optional<Stock>(managed3) << 2 << true;
        QTest::newRow("variation out of stock")
            << Stock{} << std::optional<Stock>(Stock{false, false, {}}) << 0 << false;
        QTest::newRow("absent flags: in stock, unmanaged")
            << Stock{std::nullopt, std::nullopt, {}} << std::optional<Stock>() << 5 << true;
        // Managed stock without a quantity is bounded only by the line limit.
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
        // Only a nonzero quantity passes an existing line; a null pointer means the product has no
        // line yet.
        QCOMPARE(cart().canAdd(*sold, chosen.get(), lineQuantity ? &line : nullptr), allowed);
    }

    void eachAdditionSaysWhatItDid_data()
    {
        QTest::addColumn<QString>("externalAddress"); // empty: none
        QTest::addColumn<bool>("variable");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<Stock>("stock");
        QTest::addColumn<Cart::Addition>("addition");
        using Addition = Cart::Addition;
        QTest::newRow("simple product") << QString() << false << false << Stock{} << Addition::Added;
        QTest::newRow("not in stock") << QString() << false << false << Stock{false, false, {}} << Addition::Refused;
        // Only an absolute web address with a host turns the addition into External; the next
        // three rows fall back to an ordinary addition.
        QTest::newRow("web address") << u"https://example.com/buy"_s << false << false << Stock{} << Addition::External;
        QTest::newRow("no host") << u"https:///buy"_s << false << false << Stock{} << Addition::Added;
        QTest::newRow("no scheme") << u"example.com/buy"_s << false << false << Stock{} << Addition::Added;
        QTest::newRow("not web") << u"javascript:alert(1)"_s << false << false << Stock{} << Addition::Added;
        // A product that lists variations needs one chosen before it can be added.
        QTest::newRow("variable, none chosen") << QString() << true << false << Stock{} << Addition::NeedsVariation;
        QTest::newRow("variable, one chosen") << QString() << true << true << Stock{} << Addition::Added;
    }

    void eachAdditionSaysWhatItDid()
    {
        QFETCH(QString, externalAddress);
        QFETCH(bool, variable);
        QFETCH(bool, chosen);
        QFETCH(Stock, stock);
        QFETCH(Cart::Addition, addition);
        auto sold = product(1, u"2.5"_s, stock);
        if (!externalAddress.isEmpty())
            sold->externalURL = QUrl(externalAddress);
        if (variable)
            sold->variations = QList<qint64>{7};
        QCOMPARE(cart().addToCart(sold, chosen ? variation(7) : nullptr), addition);
        const bool added = addition == Cart::Addition::Added;
        // Only Added creates a line and notifies; Refused, External and NeedsVariation leave the
        // cart unchanged and silent.
        QCOMPARE(cart().items.size(), added ? 1 : 0);
        QCOMPARE(notifications, added ? 1 : 0);
    }

    void addingTheSameProductRaisesOneLineUpToItsStock()
    {
        const auto sold = product(1, u"2.5"_s, Stock{true, true, 3});
        QList<Cart::Addition> additions;
        for (int i = 0; i < 4; ++i)
            additions.append(cart().addToCart(sold, nullptr));
        using Addition = Cart::Addition;
        // With stock 3, the first call makes the line, the next two raise its quantity to 3, and
        // the fourth is refused.
        QCOMPARE(additions, (QList<Addition>{Addition::Added, Addition::Raised, Addition::Raised, Addition::Refused}));
        QCOMPARE(cart().items.size(), 1);
        QCOMPARE(cart().items.first()->quantity(), 3);
        // Raising an existing line sends no notification here; only the call that made the line
        // counted.
        QCOMPARE(notifications, 1);
    }

    void variationsMakeTheirOwnLines()
    {
        const auto sold = product(1);
        sold->variations = QList<qint64>{7, 8};
        cart().addToCart(sold, variation(7));
        cart().addToCart(sold, variation(8));
        cart().addToCart(sold, variation(7));
        // Each variation gets its own line, and adding variation 7 again raises the first line to
        // 2 instead of making a third.
        QCOMPARE(cart().items.size(), 2);
        QCOMPARE(cart().items.at(0)->quantity(), 2);
        QCOMPARE(cart().items.at(1)->quantity(), 1);
        QCOMPARE(notifications, 2);
    }

    void aProductWithoutIdIsRefused()
    {
        auto sold = product(1);
        // Without an id the product cannot be matched to a line, and it is refused.
        sold->id.reset();
        QCOMPARE(cart().addToCart(sold, nullptr), Cart::Addition::Refused);
        QVERIFY(cart().items.isEmpty());
    }

    void pricesAndTotalsAreExact_data()
    {
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<QString>("total");
        QTest::newRow("12.5") << QStringList{u"12.5"_s} << QList<int>{1} << u"$12.50"_s;
        QTest::newRow("0") << QStringList{u"0"_s} << QList<int>{1} << u"$0.00"_s;
        QTest::newRow("12.999") << QStringList{u"12.999"_s} << QList<int>{1} << u"$13.00"_s;
        // 2.675 must give 2.68, which rounding a double would not, since 2.675 has no exact binary
        // value and is stored slightly below it.
        QTest::newRow("2.675") << QStringList{u"2.675"_s} << QList<int>{1} << u"$2.68"_s;
        // 2.5 × 2 + 1.25 × 1 = 6.25.
        QTest::newRow("two lines") << QStringList{u"2.5"_s, u"1.25"_s} << QList<int>{2, 1} << u"$6.25"_s;
        QTest::newRow("empty cart") << QStringList{} << QList<int>{} << u"$0.00"_s;
        QStringList large(10, u"1234.56"_s);
        // 1234.56 × 10 units × 10 lines = 123456.00.
        QTest::newRow("ten lines of ten") << large << QList<int>(10, 10) << u"$123456.00"_s;
        // Around the largest price the shop can mean: past it a price is unreadable and counts as
        // nothing; totals stop at the 64-bit limit rather than wrap round to a negative amount.
        QTest::newRow("the largest price, ten times")
            << QStringList{u"100000000000"_s} << QList<int>{10} << u"$1000000000000.00"_s;
        QTest::newRow("a cent past the largest") << QStringList{u"100000000000.01"_s} << QList<int>{1} << u"$0.00"_s;
        QTest::newRow("sixty quadrillion twice") << QStringList{u"60000000000000000"_s} << QList<int>{2} << u"$0.00"_s;
        // The 64-bit limit in cents: 9223372036854775807 cents is $92233720368547758.07.
        const QString top = u"$92233720368547758.07"_s;
        // 100000000000 dollars is 10^13 cents, and times 2147483647 that far exceeds the limit, so
        // the total stops at the top.
        QTest::newRow("a line past the limit") << QStringList{u"100000000000"_s} << QList<int>{2147483647} << top;
        QTest::newRow("lines past the limit together")
            << QStringList{u"100000000000"_s, u"99999999999"_s} << QList<int>{500000, 500000} << top;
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
