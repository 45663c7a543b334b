/*
 * Reads, extends and renders the cart that the cookie carries. fromCookieHeader takes the raw
 * value out of a Cookie header, added appends one "<id>x<quantity>" line when the query names both
 * as whole numbers, and rows checks every line again before naming it through the catalogue,
 * because the cookie value arrives with each request.
 */
#include "DemoCart.h"

#include "DemoCatalogue.h"

#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace DemoCart {
namespace {

bool isWholeNumber(const QString &text)
{
    // One to nine digits, so every accepted value fits the integers it becomes; a sign, a blank or
    // an empty value (an absent query item) fails.
    static const QRegularExpression digits(u"^[0-9]{1,9}$"_s);
    return digits.match(text).hasMatch();
}

} // namespace

QByteArray fromCookieHeader(const QByteArray &header)
{
    const QByteArray prefix = QByteArray(cookieName) + '=';
    for (const QByteArray &cookie : header.split(';')) {
        const QByteArray trimmed = cookie.trimmed();
        // The prefix ends in "=", so a cookie such as "demo_cartx=1" does not match; the first
        // matching cookie wins.
        if (trimmed.startsWith(prefix))
            return trimmed.mid(prefix.size());
    }
    return {};
}

std::optional<QByteArray> added(const QString &rawQuery, const QByteArray &cart)
{
    const QUrlQuery query(rawQuery);
    const QString id = query.queryItemValue(u"add-to-cart"_s);
    const QString quantity = query.queryItemValue(u"quantity"_s);
    if (!isWholeNumber(id) || !isWholeNumber(quantity))
        return std::nullopt;
    // For example, add-to-cart=12&quantity=3 on the cart "7x1" gives "7x1.12x3".
    const QByteArray line = id.toLatin1() + 'x' + quantity.toLatin1();
    return cart.isEmpty() ? line : cart + '.' + line;
}

QByteArray rows(const QByteArray &cart, const DemoCatalogue &catalogue)
{
    QByteArray html;
    for (const QByteArray &line : cart.split('.')) {
        const QList<QByteArray> parts = line.split('x');
        if (parts.size() != 2 || !isWholeNumber(QString::fromLatin1(parts[0]))
            || !isWholeNumber(QString::fromLatin1(parts[1])))
            continue;
        const std::optional<QString> name = catalogue.nameOf(parts[0].toLongLong());
        if (!name)
            continue;
        html += "<p><span>" + name->toHtmlEscaped().toUtf8() + "</span><span>&times; " + parts[1] + "</span></p>";
    }
    // An empty cart, or one with no readable line, shows a single placeholder row instead of an
    // empty review.
    return html.isEmpty() ? "<p><span>No items reached the shop</span></p>"_ba : html;
}

} // namespace DemoCart
