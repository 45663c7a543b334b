/*
 * Checks how amounts are read from JSON and how Money adds and multiplies. Each data-driven slot
 * has a _data function that fills named columns and a body that fetches them by the same names and
 * types. In the first test, every row goes through FloatTransform, Money and the price fields of
 * both a product and a variation, so all readings of one value must agree. The later rows set the
 * largest amount that can be read and show that Money sums and products saturate.
 */
#include "TestEnvironment.h"
#include "shop/models/FloatTransform.h"
#include "shop/models/Money.h"
#include "shop/models/WooProduct.h"

#include <QApplication>
#include <QJsonObject>

using namespace Qt::StringLiterals;

class AmountsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The shop sends amounts as texts; only a text is read, as its leading decimal number.
    void amountsAreReadFromText_data()
    {
        // When read is false, the amount and cents columns are ignored, and every reader must give
        // nullopt.
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<bool>("read");
        QTest::addColumn<float>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("19.90") << QJsonValue(u"19.90"_s) << true << 19.9f << qint64(1990);
        QTest::newRow("space then 5") << QJsonValue(u" 5"_s) << true << 5.0f << qint64(500);
        // Any text is read, even one with no leading number, and it then gives zero rather than no
        // value.
        QTest::newRow("abc") << QJsonValue(u"abc"_s) << true << 0.0f << qint64(0);
        QTest::newRow("empty") << QJsonValue(u""_s) << true << 0.0f << qint64(0);
        // A JSON number is not a text, so it gives no value at all, although it is numeric.
        QTest::newRow("a JSON number") << QJsonValue(19.9) << false << 0.0f << qint64(0);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << 0.0f << qint64(0);
        QTest::newRow("1e2") << QJsonValue(u"1e2"_s) << true << 100.0f << qint64(10000);
        QTest::newRow("-3.5") << QJsonValue(u"-3.5"_s) << true << -3.5f << qint64(-350);
        // Reading stops at the first character that cannot continue the number, so the comma and
        // what follows are dropped: 19 units, which is 1900 cents.
        QTest::newRow("comma ends the number") << QJsonValue(u"19,90"_s) << true << 19.0f << qint64(1900);
        // As a binary double, 2.675 lies just below 2.675, so multiplying by 100 and rounding
        // would give 267. The expected 268 shows that cents are rounded from the decimal digits,
        // half away from zero.
        QTest::newRow("2.675 rounds up exactly") << QJsonValue(u"2.675"_s) << true << 2.675f << qint64(268);
        QTest::newRow("-2.675 away from zero") << QJsonValue(u"-2.675"_s) << true << -2.675f << qint64(-268);
        QTest::newRow("2.674") << QJsonValue(u"2.674"_s) << true << 2.674f << qint64(267);
        QTest::newRow("point first") << QJsonValue(u".5"_s) << true << 0.5f << qint64(50);
        QTest::newRow("plus sign") << QJsonValue(u"+7.25 USD"_s) << true << 7.25f << qint64(725);
        // An e with no digits after it ends the number before it, just as the unit text does in
        // the row above.
        QTest::newRow("e without digits") << QJsonValue(u"12e"_s) << true << 12.0f << qint64(1200);
        // 0.005 is half a cent, which rounds away from zero to one cent.
        QTest::newRow("small exponent") << QJsonValue(u"5e-3"_s) << true << 0.005f << qint64(1);
        // Only the digits 0 to 9 begin a number. So inf and nan give zero, and in 0x1A the x stops
        // reading after the leading 0.
        QTest::newRow("no inf") << QJsonValue(u"inf"_s) << true << 0.0f << qint64(0);
        QTest::newRow("no nan") << QJsonValue(u"nan"_s) << true << 0.0f << qint64(0);
        QTest::newRow("no hex") << QJsonValue(u"0x1A"_s) << true << 0.0f << qint64(0);
        QTest::newRow("arabic digits are no number") << QJsonValue(u"\u0661\u0662"_s) << true << 0.0f << qint64(0);
        // 1e-60 is below the smallest float, so the float is zero. It is also far below half a
        // cent, so the cents are zero too.
        QTest::newRow("tiny") << QJsonValue(u"1e-60"_s) << true << 0.0f << qint64(0);
    }
    void amountsAreReadFromText()
    {
        QFETCH(QJsonValue, json);
        QFETCH(bool, read);
        QFETCH(float, amount);
        QFETCH(qint64, cents);
        QCOMPARE(FloatTransform::fromJson(json), read ? std::optional<float>(amount) : std::nullopt);
        QCOMPARE(Money::fromJson(json), read ? std::optional<Money>(Money(cents)) : std::nullopt);

        // A product and a variation read their three prices so, each into both forms.
        const QJsonObject prices{{u"price"_s, json}, {u"regular_price"_s, json}, {u"sale_price"_s, json}};
        // Every price member gets the same value, so one row checks the three price fields of both
        // types.
        const WooProduct product = WooProduct::fromJson(prices);
        const WooProductVariation variation = WooProductVariation::fromJson(prices);
        // Both types are reached through their common WooSellable base, so the loop checks the
        // fields they share.
        for (const WooSellable *item :
             {static_cast<const WooSellable *>(&product), static_cast<const WooSellable *>(&variation)}) {
            QCOMPARE(item->price, FloatTransform::fromJson(json));
            QCOMPARE(item->salePrice, FloatTransform::fromJson(json));
            QCOMPARE(item->regularPriceAmount, Money::fromJson(json));
        }
    }

    // Past a hundred billion a price text names nothing a shop can mean: it has no value.
    void amountsBeyondTheLimitHaveNoValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("cents");
        // maxCents is a hundred billion units in cents, 10'000'000'000'000, as the sums in the
        // last test confirm.
        constexpr qint64 largest = Money::maxCents;
        QTest::newRow("the largest") << u"100000000000"_s << true << largest;
        QTest::newRow("the largest, negative") << u"-100000000000"_s << true << -largest;
        // The limit is checked after rounding. .004 rounds down to exactly the largest, while .005
        // rounds one cent past it and is rejected.
        QTest::newRow("rounded down to the largest") << u"100000000000.004"_s << true << largest;
        QTest::newRow("rounded up past it") << u"100000000000.005"_s << false << qint64(0);
        QTest::newRow("a cent more") << u"100000000000.01"_s << false << qint64(0);
        QTest::newRow("a cent more, negative") << u"-100000000000.01"_s << false << qint64(0);
        QTest::newRow("the largest by exponent") << u"1e11"_s << true << largest;
        QTest::newRow("past it by exponent") << u"1.0000000000001e11"_s << false << qint64(0);
        // Sixty quadrillion units is 6e18 cents, which still fits in qint64. So it is the limit
        // that rejects it, not an overflow.
        QTest::newRow("sixty quadrillion") << u"60000000000000000"_s << false << qint64(0);
        // Times 100, this text would be 2^63 cents, one past the qint64 maximum.
        QTest::newRow("beyond 64 bits") << u"92233720368547758.08"_s << false << qint64(0);
        QTest::newRow("huge exponent") << u"1e100000000"_s << false << qint64(0);
        // An exponent on zero still gives zero, so a huge exponent alone does not reject a text.
        QTest::newRow("zero, huge exponent") << u"0e100000000"_s << true << qint64(0);
        // Leading zeros do not count towards the size, so this is read as 12.5.
        QTest::newRow("leading zeros") << u"000000000000000000000012.5"_s << true << qint64(1250);
    }
    void amountsBeyondTheLimitHaveNoValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(qint64, cents);
        QCOMPARE(Money::fromJson(text), read ? std::optional<Money>(Money(cents)) : std::nullopt);
    }

    // 1e39 is past the largest finite float, about 3.4e38, so the float reader gives no value.
    void tooLargeFloatsHaveNoValue() { QCOMPARE(FloatTransform::fromJson(u"1e39"_s), std::nullopt); }

    // Sums and multiples stop at the 64-bit limits, towards the sign of the true result.
    void sumsAndMultiplesSaturate_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("other");
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<qint64>("product");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("small") << qint64(250) << qint64(3) << qint64(253) << qint64(750);
        QTest::newRow("mixed signs") << qint64(-250) << qint64(3) << qint64(-247) << qint64(-750);
        // Money holds any qint64 cents, and maxCents limits only what is read from text, so these
        // rows reach the 64-bit ends. other is a cent count in the sum and a plain factor in the
        // product.
        QTest::newRow("just fits") << max - 1 << qint64(1) << max << max - 1;
        QTest::newRow("past the top") << max << max << max << max;
        // min minus one stops at min. min times -1 would be +2^63, so it stops at max, because the
        // sign of the true result picks the end.
        QTest::newRow("past the bottom") << min << qint64(-1) << min << max;
        QTest::newRow("largest price, one unit")
            << Money::maxCents << qint64(1) << qint64(10'000'000'000'001) << qint64(10'000'000'000'000);
        // maxCents times 2147483647 is about 2.1e22, past qint64, so the product saturates at max
        // while the sum still fits exactly.
        QTest::newRow("largest price, int max units")
            << Money::maxCents << qint64(2147483647) << qint64(10'002'147'483'647) << max;
        QTest::newRow("negative price, int max units")
            << -Money::maxCents << qint64(2147483647) << qint64(-9'997'852'516'353) << min;
    }
    void sumsAndMultiplesSaturate()
    {
        QFETCH(qint64, cents);
        QFETCH(qint64, other);
        QFETCH(qint64, sum);
        QFETCH(qint64, product);
        QCOMPARE((Money(cents) + Money(other)).cents(), sum);
        QCOMPARE((Money(cents) * other).cents(), product);
    }
};

APP_TEST_MAIN(AmountsTest)
#include "tst_amounts.moc"
