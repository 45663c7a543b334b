/*
 * Creates the shared shop session from a site address and consumer keys, refusing any address that
 * fails the secure-web check; startWithSettings passes start the configured site and keys.
 */
#include "shop/api/WooOS.h"

#include "app/config/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"

using namespace Qt::StringLiterals;

std::shared_ptr<WooOS> WooOS::start(const QUrl &siteURL, const QString &consumerKey, const QString &consumerSecret)
{
    // Reset comes first, so a refused address also drops the previous session instead of leaving
    // it shared.
    shared.reset();
    if (!platform::UrlPolicy::isSecureWebUrl(siteURL)) {
        platform::log(u"No shop session: the shop's address \"%1\" is neither https nor on this machine"_s.arg(
            platform::UrlPolicy::redacted(siteURL)));
        return nullptr;
    }
    shared = std::shared_ptr<WooOS>(new WooOS);
    shared->api = std::make_shared<WooAPI>(siteURL, consumerKey, consumerSecret);
    return shared;
}

std::shared_ptr<WooOS> WooOS::startWithSettings()
{
    return start(QUrl(Config::shopSiteUrl()), Config::shopConsumerKey(), Config::shopConsumerSecret());
}
