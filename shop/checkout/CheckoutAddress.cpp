/*
 * Builds the web checkout's add-to-cart and checkout addresses from the site text, and recognises
 * the order-received page.
 */
#include "shop/checkout/CheckoutAddress.h"

#include "platform/foundation/UrlPolicy.h"

using namespace Qt::StringLiterals;

QUrl CheckoutAddress::addToCart(const QString &site, qint64 id, qint64 quantity)
{
    return QUrl(site + u"?add-to-cart="_s + QString::number(id) + u"&quantity="_s + QString::number(quantity));
}

QUrl CheckoutAddress::checkout(const QString &site, const QString &checkoutPath)
{
    // Dropping one trailing slash means a site ending in "/" followed by a path starting with "/"
    // joins with one slash, not two.
    return QUrl((site.endsWith(u'/') ? site.chopped(1) : site) + checkoutPath);
}

bool CheckoutAddress::isOrderReceived(const QUrl &address, const QString &site, const QString &orderReceivedPath)
{
    return !orderReceivedPath.isEmpty() && platform::UrlPolicy::isSameOrigin(address, QUrl(site))
           && address.path().contains(orderReceivedPath);
}
