/*
 * Formats money as the symbol, a sign, whole units and two-digit cents.
 */
#include "shop/cart/ShopPrice.h"

#include "app/config/Config.h"

using namespace Qt::StringLiterals;

QString formatPrice(Money amount)
{
    const qint64 cents = amount.cents();
    // Negating in unsigned arithmetic cannot overflow; -1250 cents gives magnitude 1250, written
    // "-12.50" after the symbol.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    const QString sign = cents < 0 ? u"-"_s : QString();
    return Config::currencySymbol() + sign + QString::number(magnitude / 100) + u'.'
           + QString::number(magnitude % 100).rightJustified(2, u'0');
}
