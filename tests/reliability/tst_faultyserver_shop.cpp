/*
 * Lists the shop clients for the fault table. Every start function first begins a WooOS session at
 * the server's /shop/ address with marker keys, then sends one list request or a login and records
 * the result. The list entries carry no settings hook, since their address comes from that
 * session; login also needs the token address set in Config. cleanup logs out and drops the shared
 * session after each row, so no session or login carries into the next row.
 */
#include "FaultTable.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductCategory.h"
#include "shop/models/WooProductVariation.h"

using namespace Qt::StringLiterals;
using Result = ClientOutcome::Result;

namespace {

void startShop(const QString &base)
{
    WooOS::start(QUrl(base + u"/shop/"_s), SecretMarkers::shopConsumerKey, SecretMarkers::shopConsumerSecret);
}

template <typename Record>
FaultClient shopList(const QString &name, const QByteArray &goodAnswer, WooRequestType kind)
{
    // The empty fourth member leaves settings untouched, because the address is given to
    // WooOS::start when the request is made.
    return {name,
            goodAnswer,
            "application/json",
            {},
            [kind](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
                startShop(base);
                WooOS::getArray<Record>(kind, {}, context, [outcome](bool success, const auto &records, const auto &) {
                    outcome->recordList(success, records ? records->size() : 0);
                });
            }};
}

// Wraps a single-record fixture in brackets so a list endpoint answers with a one-element array,
// e.g. {...} becomes [{...}].
QByteArray asList(const QString &fixture)
{
    return "[" + FixtureServer::fixture(fixture) + "]";
}

const QList<FaultClient> &clients()
{
    static const QList<FaultClient> all{
        shopList<WooProduct>(u"shop products"_s, asList(u"shop/product.json"_s), WooRequestType::GetAllProducts()),
        shopList<WooProductCategory>(u"shop categories"_s, FixtureServer::fixture(u"shop/categories.json"_s),
                                     WooRequestType::GetAllCategories()),
        shopList<WooProductVariation>(u"shop variations"_s, asList(u"shop/variation.json"_s),
                                      WooRequestType::GetVariationsOfProduct(794)),
        {u"shop login"_s,
         "{\"token\":\"" + SecretMarkers::shopToken.toUtf8() + "\",\"user_display_name\":\"Mira Holt\"}",
         "application/json",
         [](Config::Settings &settings, const QString &base) { settings.shopTokenUrl = base + u"/token"_s; },
         [](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             // login is reached through WooOS::shared, so the session must exist before the call.
             startShop(base);
             WooOS::shared->api->login(u"mira"_s, SecretMarkers::shopPassword, context,
                                       [outcome](bool success, const auto &) {
                                           outcome->record(success ? Result::Filled : Result::Failed);
                                       });
         }},
    };
    return all;
}

} // namespace

class FaultyServerShopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        if (WooOS::shared)
            WooOS::shared->api->logout();
        WooOS::shared.reset();
    }

    void eachClientMeetsEachFault_data() { FaultTable::addRows(clients()); }
    void eachClientMeetsEachFault() { FaultTable::runRow(clients()); }
};

APP_TEST_MAIN(FaultyServerShopTest)
#include "tst_faultyserver_shop.moc"
