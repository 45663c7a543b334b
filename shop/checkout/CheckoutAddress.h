#pragma once

#include <QString>
#include <QUrl>

// The shop site's addresses of the web checkout, made from the site setting as text.
class CheckoutAddress
{
public:
    // The site address with "?add-to-cart=<id>&quantity=<quantity>" appended as it is.
    static QUrl addToCart(const QString &site, qint64 id, qint64 quantity);
    // The site address without one trailing "/", then checkoutPath.
    static QUrl checkout(const QString &site, const QString &checkoutPath);
    // Whether a page address is the site's page of a placed order: the site's scheme, host and
    // port, and orderReceivedPath within its path (not merely somewhere in its query).
    static bool isOrderReceived(const QUrl &address, const QString &site, const QString &orderReceivedPath);
};
