#include "shop/checkout/CheckoutAddress.h"

using namespace Qt::StringLiterals;

namespace {
int portOf(const QUrl &url)
{
    return url.port(url.scheme() == "https"_L1 ? 443 : 80);
}
} // namespace

QUrl CheckoutAddress::addToCart(const QString &site, qint64 id, qint64 quantity)
{
    return QUrl(site + u"?add-to-cart="_s + QString::number(id) + u"&quantity="_s + QString::number(quantity));
}

QUrl CheckoutAddress::checkout(const QString &site, const QString &checkoutPath)
{
    return QUrl((site.endsWith(u'/') ? site.chopped(1) : site) + checkoutPath);
}

bool CheckoutAddress::isOrderReceived(const QUrl &address, const QString &site, const QString &orderReceivedPath)
{
    const QUrl siteUrl(site);
    if (!address.isValid() || orderReceivedPath.isEmpty() || address.scheme() != siteUrl.scheme()
        || address.host() != siteUrl.host() || portOf(address) != portOf(siteUrl))
        return false;
    return address.path().contains(orderReceivedPath);
}
