/*
 * Checks how WooAPI turns a request kind and a parameter map into an address: each kind's relative
 * path, how that path resolves against the shop's site address, and the query that results. Every
 * address is built by addressOf with the test credentials, and ShopTest::queryOf decodes the query
 * back into name-value pairs so rows can compare it in order. The expected query always holds the
 * kind's own query first, then the map's entries, then the consumer key and secret. The file also
 * checks how single product parameters render as name-value pairs, and that enumeration names are
 * matched exactly.
 */
#include "../ShopFetch.h"
#include "TestEnvironment.h"
#include "shop/api/WooAPI.h"
#include "shop/api/WooProductRequestParameter.h"
#include "shop/api/WooRequestEnums.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using Items = QList<QPair<QString, QString>>;

Q_DECLARE_METATYPE(WooRequestType)

namespace {

// The two credential pairs every built query must end with, in this order; each expected query
// list appends this.
const Items kKeys{{u"consumer_key"_s, ShopTest::consumerKey}, {u"consumer_secret"_s, ShopTest::consumerSecret}};

// Builds a fresh WooAPI on each call, so no state carries from row to row; an empty parameter map
// leaves only the kind's own query and the keys.
QUrl addressOf(const QString &site, const WooRequestType &kind, const WooParameters &parameters = {})
{
    return WooAPI(QUrl(site), ShopTest::consumerKey, ShopTest::consumerSecret).buildRequest(kind, parameters);
}

QString withoutQuery(const QUrl &address)
{
    // Keeps scheme, host and path, so rows compare the resolved path alone; the fragment is
    // checked separately.
    return address.adjusted(QUrl::RemoveQuery).toString();
}

// The product list's map as requestProducts makes it.
WooParameters productParameters(const QList<WooProductRequestParameter> &parameters)
{
    // Starts from per_page 30 and status publish, then enter adds each parameter; the rows below
    // expect a same-named parameter to replace the default, as perPage 10 does, and list the
    // entries in alphabetical order by name.
    WooParameters map{{u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}};
    WooProductRequestParameter::enter(parameters, map);
    return map;
}

} // namespace

class WooRequestsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindsHaveTheirPaths_data()
    {
        QTest::addColumn<WooRequestType>("kind");
        QTest::addColumn<QString>("path");
        // The negative id checks that the number is printed as is, minus sign included, into the
        // path.
        const QList<qint64> ids{7, 12, 15, -3};
        for (const qint64 id : ids) {
            const QString n = QString::number(id);
            QTest::addRow("GetCustomer %lld", id) << WooRequestType::GetCustomer(id) << "customers/"_L1 + n;
            QTest::addRow("UpdateOrder %lld", id) << WooRequestType::UpdateOrder(id) << "orders/"_L1 + n;
            QTest::addRow("GetOrder %lld", id) << WooRequestType::GetOrder(id) << "orders/"_L1 + n;
            QTest::addRow("GetCustomerOrders %lld", id)
                << WooRequestType::GetCustomerOrders(id) << "customers/"_L1 + n + "/orders"_L1;
            QTest::addRow("GetProduct %lld", id) << WooRequestType::GetProduct(id) << "products/"_L1 + n;
            // This kind's path carries a query of its own, so the address check below compares
            // only the part before "?".
            QTest::addRow("GetAllProductsInCategory %lld", id)
                << WooRequestType::GetAllProductsInCategory(id) << "products?category="_L1 + n + "&status=publish"_L1;
            QTest::addRow("GetVariationsOfProduct %lld", id)
                << WooRequestType::GetVariationsOfProduct(id) << "products/"_L1 + n + "/variations"_L1;
        }
        QTest::newRow("CreateOrder") << WooRequestType::CreateOrder() << u"orders"_s;
        QTest::newRow("GetAllCategories") << WooRequestType::GetAllCategories() << u"products/categories"_s;
        QTest::newRow("GetAllProducts") << WooRequestType::GetAllProducts() << u"products"_s;
    }
    void kindsHaveTheirPaths()
    {
        QFETCH(WooRequestType, kind);
        QFETCH(QString, path);
        QCOMPARE(kind.path(), path);
        const QUrl address = addressOf(u"https://shop.example/"_s, kind);
        QCOMPARE(address.toString(QUrl::RemoveQuery),
                 "https://shop.example/wp-json/wc/v3/"_L1 + path.section(u'?', 0, 0));
    }

    // RFC 3986: without a trailing "/" the site's last segment is replaced.
    void resolvesAgainstTheSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("address");
        // A host with an empty path resolves the same as one with a trailing slash.
        QTest::newRow("host alone") << u"https://shop.example"_s << u"https://shop.example/wp-json/wc/v3/products"_s;
        QTest::newRow("trailing slash") << u"https://shop.example/"_s
                                        << u"https://shop.example/wp-json/wc/v3/products"_s;
        QTest::newRow("sub-path") << u"https://example.com/shop/"_s
                                  << u"https://example.com/shop/wp-json/wc/v3/products"_s;
        // Here "shop" is the last segment and is dropped, so the API path lands at the host's
        // root.
        QTest::newRow("sub-path without slash")
            << u"https://example.com/shop"_s << u"https://example.com/wp-json/wc/v3/products"_s;
        // Neither the site's query nor its fragment may reach the request address.
        QTest::newRow("query and fragment of the site")
            << u"https://shop.example/?lang=en#top"_s << u"https://shop.example/wp-json/wc/v3/products"_s;
    }
    void resolvesAgainstTheSite()
    {
        QFETCH(QString, site);
        QFETCH(QString, address);
        // GetAllProducts is used because its path has no query of its own to disturb the
        // comparison.
        const QUrl built = addressOf(site, WooRequestType::GetAllProducts());
        QCOMPARE(withoutQuery(built), address);
        QVERIFY(!built.hasFragment());
    }

    void queryHoldsParametersThenKeys_data()
    {
        QTest::addColumn<WooRequestType>("kind");
        QTest::addColumn<WooParameters>("parameters");
        QTest::addColumn<Items>("query");
        // With no parameters and a kind without its own query, only the two keys remain.
        QTest::newRow("keys alone") << WooRequestType::GetProduct(794) << WooParameters() << kKeys;
        // category and status come from the kind's path and precede the map's per_page, even
        // though the map's entries are otherwise listed by name.
        QTest::newRow("the category kind's own query first")
            << WooRequestType::GetAllProductsInCategory(15) << WooParameters{{u"per_page"_s, u"30"_s}}
            << Items{{u"category"_s, u"15"_s}, {u"status"_s, u"publish"_s}, {u"per_page"_s, u"30"_s}} + kKeys;
        // An entry with an empty name is left out entirely, while an empty value still gives a
        // "search" pair with nothing after it.
        QTest::newRow("empty name dropped, empty value kept")
            << WooRequestType::GetAllProducts() << WooParameters{{QString(), u"lost"_s}, {u"search"_s, QString()}}
            << Items{{u"search"_s, QString()}} + kKeys;
        QTest::newRow("include 4,9,12")
            << WooRequestType::GetAllProducts() << productParameters({WooProductRequestParameter::include({4, 9, 12})})
            << Items{{u"include"_s, u"4,9,12"_s}, {u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}} + kKeys;
        QTest::newRow("page 2 and search mug")
            << WooRequestType::GetAllProducts()
            << productParameters({WooProductRequestParameter::page(2), WooProductRequestParameter::search(u"mug"_s)})
            << Items{{u"page"_s, u"2"_s},
                     {u"per_page"_s, u"30"_s},
                     {u"search"_s, u"mug"_s},
                     {u"status"_s, u"publish"_s}}
                   + kKeys;
        QTest::newRow("perPage 10 replaces 30")
            << WooRequestType::GetAllProducts() << productParameters({WooProductRequestParameter::perPage(10)})
            << Items{{u"per_page"_s, u"10"_s}, {u"status"_s, u"publish"_s}} + kKeys;
        // Each of these four parameters renders to nothing, so only the defaults and the keys
        // appear.
        QTest::newRow("unsent parameters add nothing")
            << WooRequestType::GetAllProducts()
            << productParameters({WooProductRequestParameter::featured(true),
                                  WooProductRequestParameter::minPrice(u"5"_s),
                                  WooProductRequestParameter::after(QDateTime::currentDateTimeUtc()),
                                  WooProductRequestParameter::exclude({u"3"_s})})
            << Items{{u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}} + kKeys;
        // The search holds "&", "=", "+", a space, a non-ASCII letter and "#", each of which must
        // be percent-encoded for queryOf to decode the text back unchanged.
        const QString awkward = u"a&b=c+d \u00e9#x"_s;
        QTest::newRow("a search arrives as typed")
            << WooRequestType::GetAllProducts() << productParameters({WooProductRequestParameter::search(awkward)})
            << Items{{u"per_page"_s, u"30"_s}, {u"search"_s, awkward}, {u"status"_s, u"publish"_s}} + kKeys;
        // Names are escaped just like values, so a space or "&" in a name cannot split the pair.
        QTest::newRow("names are encoded too")
            << WooRequestType::GetAllProducts() << WooParameters{{u"a b&c"_s, u"1"_s}}
            << Items{{u"a b&c"_s, u"1"_s}} + kKeys;
    }
    void queryHoldsParametersThenKeys()
    {
        QFETCH(WooRequestType, kind);
        QFETCH(WooParameters, parameters);
        QFETCH(Items, query);
        const QUrl address = addressOf(u"https://shop.example/"_s, kind, parameters);
        QCOMPARE(ShopTest::queryOf(address), query);
        // Nothing in the query is left for a server to read two ways.
        const QString encoded = address.query(QUrl::FullyEncoded);
        // A raw space, a "+" (which some servers read as a space) or a "#" (which would end the
        // query) must not appear; on failure the message shows the encoded query.
        QVERIFY2(!encoded.contains(u' ') && !encoded.contains(u'+') && !encoded.contains(u'#'), qPrintable(encoded));
    }

    void includeListsNumbersWithCommas()
    {
        // include joins the ids with commas, and an empty list still gives the name "include" with
        // an empty value.
        QCOMPARE(WooProductRequestParameter::include({4, 9, 12}).nameValue(), qMakePair(u"include"_s, u"4,9,12"_s));
        QCOMPARE(WooProductRequestParameter::include({}).nameValue(), qMakePair(u"include"_s, QString()));
        QCOMPARE(WooProductRequestParameter::perPage(30).nameValue(), qMakePair(u"per_page"_s, u"30"_s));
        QCOMPARE(WooProductRequestParameter::category(u"15"_s).nameValue(), qMakePair(u"category"_s, u"15"_s));
        // sku renders an empty name and value.
        QCOMPARE(WooProductRequestParameter::sku(u"SM-MUG"_s).nameValue(), qMakePair(QString(), QString()));
        // The same list keeps its exact text once it has passed through the product map and into a
        // built address.
        QVERIFY(ShopTest::queryOf(addressOf(u"https://shop.example/"_s, WooRequestType::GetAllProducts(),
                                            productParameters({WooProductRequestParameter::include({4, 9, 12})})))
                    .contains(qMakePair(u"include"_s, u"4,9,12"_s)));
        // The commas travel as they are.
        QVERIFY(addressOf(u"https://shop.example/"_s, WooRequestType::GetAllProducts(), {{u"include"_s, u"4,9,12"_s}})
                    .query(QUrl::FullyEncoded)
                    .startsWith(u"include=4,9,12&"_s));
    }

    void enumerationsCompareExactly()
    {
        // enumNamed gives an empty result for an unknown name; matching is case-sensitive, so
        // "ASC" is not accepted.
        QVERIFY(platform::enumNamed<WooSortOrder>(u"desc") == WooSortOrder::descending);
        QVERIFY(!platform::enumNamed<WooSortOrder>(u"ASC"));
        // Names are matched against their wire spelling, such as "term_group", not against the
        // enumerator's own name.
        QVERIFY(platform::enumNamed<WooOrderBy>(u"term_group") == WooOrderBy::termGroup);
        QVERIFY(!platform::enumNamed<WooOrderBy>(u"termGroup"));
        QVERIFY(platform::enumNamed<WooRequestContext>(u"edit") == WooRequestContext::edit);
        // enumText maps back to the wire spelling.
        QCOMPARE(platform::enumText(WooOrderBy::count), "count"_L1);
    }
};

APP_TEST_MAIN(WooRequestsTest)
#include "tst_woorequests.moc"
