#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class DemoCatalogue;

// The shop site's cart on the demo server, carried in a cookie of the customer's own ("demo_cart",
// lines as "<id>x<quantity>" joined by "."): every add-to-cart request adds its line to it, and
// "{{cart}}" in a page becomes the lines it holds, so the checkout page shows what the app handed
// over, each named as the shop's answers name it. Malformed lines, and lines of a product the shop
// does not sell, are left out.
namespace DemoCart {

inline constexpr char cookieName[] = "demo_cart";

// The cart carried by a request's Cookie header; empty when it carries none.
QByteArray fromCookieHeader(const QByteArray &header);
// The cart after a request with this query ("add-to-cart=<id>&quantity=<n>"); none when the
// query adds nothing.
std::optional<QByteArray> added(const QString &rawQuery, const QByteArray &cart);
// The cart's lines as rows of the checkout page's order review.
QByteArray rows(const QByteArray &cart, const DemoCatalogue &catalogue);

} // namespace DemoCart
