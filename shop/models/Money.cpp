#include "shop/models/Money.h"

#include "shop/models/DecimalText.h"

#include <QtNumeric>
#include <limits>

namespace {

Money saturated(bool negative)
{
    return Money(negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
}

} // namespace

std::optional<Money> Money::fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromDecimal(DecimalText::scan(value.toString()));
}

std::optional<Money> Money::fromDecimal(const std::optional<DecimalText> &number)
{
    if (!number)
        return Money(0);
    const std::string &digits = number->digits;
    // The digits scaled to cents: shift > 0 appends zeros, shift < 0 drops digits after the cent.
    // Each step stays far inside 64 bits, as cents is at most maxCents before it.
    const int shift = number->exponent - number->fractionDigits + 2;
    const qsizetype kept = qsizetype(digits.size()) + std::min(shift, 0);
    qint64 cents = 0;
    for (qsizetype index = 0; index < kept && cents <= maxCents; ++index)
        cents = cents * 10 + (digits[std::size_t(index)] - '0');
    for (int zeros = 0; zeros < shift && cents != 0 && cents <= maxCents; ++zeros)
        cents *= 10;
    // Half away from zero: the first dropped digit decides.
    if (kept >= 0 && kept < qsizetype(digits.size()) && digits[std::size_t(kept)] >= '5')
        ++cents;
    if (cents > maxCents)
        return std::nullopt;
    return Money(number->negative ? -cents : cents);
}

Money Money::operator+(Money other) const
{
    qint64 sum = 0;
    // Only two amounts of the same sign can overflow, towards their sign.
    if (qAddOverflow(m_cents, other.m_cents, &sum))
        return saturated(m_cents < 0);
    return Money(sum);
}

Money Money::operator*(qint64 count) const
{
    qint64 product = 0;
    if (qMulOverflow(m_cents, count, &product))
        return saturated((m_cents < 0) != (count < 0));
    return Money(product);
}
