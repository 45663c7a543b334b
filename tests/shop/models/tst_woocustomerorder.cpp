/*
 * Checks that customers and orders are read from JSON in the shop's older record format, and that
 * they are fetched through the shared WooOS client. init starts the client against a local fixture
 * server and clears its request log before every test, and cleanup resets the client. This way,
 * checks on the log see only the current test's requests. The reading tests pass fixture files
 * straight to fromJson. The fetch tests route request targets to those files and wait for the
 * callbacks. The last two tests confirm that some calls send nothing.
 */
#include "../ShopFetch.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooCustomer.h"
#include "shop/models/WooOrder.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

QJsonObject fixtureObject(const QString &name)
{
    // Parses a fixture file from the shop folder. A file whose top level is not an object gives an
    // empty object.
    return QJsonDocument::fromJson(FixtureServer::fixture(u"shop/"_s + name)).object();
}

QDateTime utc(const QString &text)
{
    // Parses ISO 8601 text, where a trailing Z gives a UTC time to compare against.
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

class WooCustomerOrderTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    QObject context;

private Q_SLOTS:
    void init()
    {
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        // Clearing the log here means server.requests() later counts only this test's calls.
        server.clearLog();
    }
    void cleanup() { WooOS::shared.reset(); }

    void emptyRecordsHoldNothing()
    {
        const WooCustomer customer = WooCustomer::fromJson({});
        // Reading an empty object leaves these members absent rather than setting them to zero or
        // empty values.
        QVERIFY(!customer.id && !customer.email && !customer.billingAddress && !customer.totalSpent);
        const WooOrder order = WooOrder::fromJson({});
        QVERIFY(!order.id && !order.total && !order.lineItems && !order.customer && !order.paymentDetails);
    }

    void customerReadsTheOlderFormat()
    {
        const WooCustomer customer = WooCustomer::fromJson(fixtureObject(u"customer.json"_s));
        QCOMPARE(customer.id, 42);
        QCOMPARE(customer.createdAt, utc(u"2015-01-05T18:34:19Z"_s));
        QCOMPARE(customer.email, u"mira.holt@saltmere.example"_s);
        QCOMPARE(customer.username, u"mira.holt"_s);
        QCOMPARE(customer.password, std::nullopt);
        QCOMPARE(customer.lastOrderId, 123);
        QCOMPARE(customer.lastOrderDate, utc(u"2015-01-14T16:47:30Z"_s));
        QCOMPARE(customer.ordersCount, 10);
        QCOMPARE(customer.totalSpent, std::nullopt); // "125.50" is text
        QCOMPARE(customer.avatarUrl->host(), u"secure.gravatar.com"_s);
        QCOMPARE(customer.billingAddress->city, u"Saltmere"_s);
        QVERIFY(!customer.billingAddress->firstName && !customer.billingAddress->phone);
        QVERIFY(!customer.shippingAddress);
        // totalSpent is read only from a JSON number, the reverse of product prices, so the text
        // in the fixture is dropped while 125 is kept.
        QCOMPARE(WooCustomer::fromJson({{u"total_spent"_s, 125}}).totalSpent, 125);
    }

    void orderReadsTheOlderFormat()
    {
        const WooOrder order = WooOrder::fromJson(fixtureObject(u"order.json"_s));
        QCOMPARE(order.id, 645);
        QCOMPARE(order.orderNumber, 645);
        QCOMPARE(order.completedAt, utc(u"2015-01-26T20:00:21Z"_s));
        QCOMPARE(order.status, u"processing"_s);
        // As with product prices, an amount given as JSON text is read into a float, and one given
        // as a JSON number is not.
        QCOMPARE(order.total, 59.9f);
        QCOMPARE(order.subtotal, std::nullopt); // a JSON number
        QCOMPARE(order.totalShipping, 10.0f);
        QCOMPARE(order.totalLineItemQuantity, 3);
        QCOMPARE(order.shippingMethods, u"Flat Rate"_s);
        // paymentDetails exists even though its method id and title are absent, because each of
        // its members is optional on its own.
        QCOMPARE(order.paymentDetails->paid, true);
        QVERIFY(!order.paymentDetails->methodId && !order.paymentDetails->methodTitle);
        QCOMPARE(order.billingAddress->address1, u"3 Quay Row"_s);
        QCOMPARE(order.billingAddress->postcode, u"SM1 2AB"_s);
        QCOMPARE(order.shippingAddress->city, u"Saltmere"_s);
        QCOMPARE(order.shippingAddress->company, std::nullopt);
        QCOMPARE(order.customerIp, u"127.0.0.1"_s);
        QCOMPARE(order.customerId, 42);
        QCOMPARE(order.viewOrderUrl, QUrl(u"https://shop.saltmere.example/my-account/view-order/645"_s));
        QCOMPARE(order.lineItems->size(), 2);
        QCOMPARE(order.lineItems->at(0).name, u"Harbour Mug"_s);
        QCOMPARE(order.lineItems->at(0).price, 21.5f);
        QCOMPARE(order.lineItems->at(0).quantity, 2);
        QCOMPARE(order.lineItems->at(0).taxClass, std::nullopt);
        // meta becomes a map of texts only when every member is a text; the next item shows that
        // one number leaves the whole map absent.
        QCOMPARE(order.lineItems->at(0).meta, (QMap<QString, QString>{{u"pa_color"_s, u"Blue"_s}}));
        QCOMPARE(order.lineItems->at(1).meta, std::nullopt); // a number among the members
        // sku is present but empty, which is different from absent.
        QCOMPARE(order.lineItems->at(1).sku, QString());
        // Only texts are read into the line fields.
        QCOMPARE(order.shippingLines, std::nullopt);
        QCOMPARE(order.taxLines, std::nullopt);
        QCOMPARE(order.feeLines, u"none"_s);
        QCOMPARE(order.customer->firstName, u"Mira"_s);
        // The embedded customer is read as a full customer record, including its own billing
        // address.
        QCOMPARE(order.customer->billingAddress->city, u"Saltmere"_s);
    }

    void lineItemsAreListsOfObjects()
    {
        // An empty array gives an empty list, not an absent one. An object, or an array with any
        // element that is not an object, gives no list at all.
        QCOMPARE(WooOrder::fromJson({{u"line_items"_s, QJsonArray()}}).lineItems->size(), 0);
        QCOMPARE(WooOrder::fromJson({{u"line_items"_s, QJsonObject()}}).lineItems, std::nullopt);
        QCOMPARE(WooOrder::fromJson({{u"line_items"_s, QJsonArray{QJsonObject(), u"x"_s}}}).lineItems, std::nullopt);
        // meta must be an object, so an array of texts gives no map.
        QCOMPARE(WooLineItem::fromJson({{u"meta"_s, QJsonArray{u"a"_s}}}).meta, std::nullopt);
    }

    void customerAndOrdersAreFetched()
    {
        const QString customers = u"/shop/wp-json/wc/v3/customers/42"_s;
        server.route(ShopTest::target(customers, ShopTest::keys()), FixtureServer::fixture(u"shop/customer.json"_s));
        server.route(ShopTest::target(customers + "/orders"_L1,
                                      QList<QPair<QString, QString>>{{u"per_page"_s, u"50"_s}} + ShopTest::keys()),
                     "[" + FixtureServer::fixture(u"shop/order.json"_s) + "]");
        server.route(ShopTest::target(u"/shop/wp-json/wc/v3/orders/645"_s, ShopTest::keys()),
                     FixtureServer::fixture(u"shop/order.json"_s));

        auto customer = std::make_shared<ObjectOutcome<WooCustomer>>();
        WooCustomer::getCustomer(42, &context, recordInto(customer));
        QTRY_COMPARE(customer->calls, 1);
        QVERIFY(customer->success);
        QCOMPARE(customer->value->email, u"mira.holt@saltmere.example"_s);

        auto orders = std::make_shared<ArrayOutcome<WooOrder>>();
        // getOrders takes the customer just fetched, whose id 42 forms the orders path routed
        // above.
        WooCustomer::getOrders(*customer->value, &context, recordInto(orders));
        QTRY_COMPARE(orders->calls, 1);
        QVERIFY2(orders->success, qPrintable(orders->error.value_or(QString())));
        QCOMPARE(orders->value->first()->id, 645);

        auto order = std::make_shared<ObjectOutcome<WooOrder>>();
        WooOrder::getOrder(645, &context, recordInto(order));
        QTRY_COMPARE(order->calls, 1);
        QVERIFY(order->success);
        QCOMPARE(order->value->lineItems->size(), 2);
    }

    void ordersOfACustomerWithoutIdFailAtOnce()
    {
        auto orders = std::make_shared<ArrayOutcome<WooOrder>>();
        // A default customer has no id, so getOrders reports the error through the callback
        // instead of sending a request.
        WooCustomer::getOrders(WooCustomer(), &context, recordInto(orders));
        QTRY_COMPARE(orders->calls, 1);
        QCOMPARE(orders->error, u"Customer ID is nil."_s);
        // Waiting for quiet gives any stray request time to reach the server before the log is
        // checked.
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requests().isEmpty());
    }

    void creatingAndUpdatingOrdersSendNothing()
    {
        LogCapture log;
        // These two calls only write their names to the log. The test checks the lines in call
        // order, and that the server saw no request.
        WooOrder::createOrder();
        WooOrder::updateOrder();
        QCOMPARE(log.lines(), (QStringList{u"Create Order"_s, u"Update Order"_s}));
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requests().isEmpty());
    }
};

APP_TEST_MAIN(WooCustomerOrderTest)
#include "tst_woocustomerorder.moc"
