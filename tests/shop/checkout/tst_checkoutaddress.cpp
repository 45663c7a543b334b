/*
 * Tests CheckoutAddress: building the checkout page and add-to-cart addresses from the site
 * address, and deciding whether a reached address is that site's order-received page.
 */
#include "TestEnvironment.h"
#include "shop/checkout/CheckoutAddress.h"

using namespace Qt::StringLiterals;

class CheckoutAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkoutAndAddToCartAddresses_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("checkout");
        QTest::addColumn<QString>("addToCart");
        QTest::newRow("trailing slash") << u"https://shop.example/"_s << u"https://shop.example/checkout/"_s
                                        << u"https://shop.example/?add-to-cart=31&quantity=3"_s;
        QTest::newRow("no trailing slash") << u"https://shop.example"_s << u"https://shop.example/checkout/"_s
                                           << u"https://shop.example?add-to-cart=31&quantity=3"_s;
        // Although the checkout path starts with "/", it is joined onto the site's path, giving
        // /store/checkout/ rather than replacing /store/.
        QTest::newRow("sub-path") << u"https://example.org/store/"_s << u"https://example.org/store/checkout/"_s
                                  << u"https://example.org/store/?add-to-cart=31&quantity=3"_s;
    }

    void checkoutAndAddToCartAddresses()
    {
        QFETCH(QString, site);
        QFETCH(QString, checkout);
        QFETCH(QString, addToCart);
        QCOMPARE(CheckoutAddress::checkout(site, u"/checkout/"_s).toString(), checkout);
        QCOMPARE(CheckoutAddress::addToCart(site, 31, 3).toString(), addToCart);
    }

    void orderReceived_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("placed");
        // Counts as placed only when scheme, host and port match the site and the path starts with
        // the site's path followed by the order-received path.
        QTest::newRow("order number and key")
            << u"https://example.org/store/checkout/order-received/77/?key=wc_order_x"_s << true;
        QTest::newRow("checkout page") << u"https://example.org/store/checkout/"_s << false;
        QTest::newRow("another host") << u"https://pay.example/store/checkout/order-received/77/"_s << false;
        QTest::newRow("another port") << u"https://example.org:8443/store/checkout/order-received/77/"_s << false;
        QTest::newRow("plain http") << u"http://example.org/store/checkout/order-received/77/"_s << false;
        // The order-received path appearing in the query, rather than in the path, does not count.
        QTest::newRow("only in the query")
            << u"https://example.org/store/?next=/checkout/order-received/77/"_s << false;
    }

    void orderReceived()
    {
        QFETCH(QString, address);
        QFETCH(bool, placed);
        QCOMPARE(CheckoutAddress::isOrderReceived(QUrl(address), u"https://example.org/store/"_s,
                                                  u"/checkout/order-received/"_s),
                 placed);
    }
};

APP_TEST_MAIN(CheckoutAddressTest)
#include "tst_checkoutaddress.moc"
