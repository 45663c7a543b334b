#include "shop/models/Money.h"

#include "shop/models/DecimalText.h"

#include <limits>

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
    const int shift = number->exponent - number->fractionDigits + 2;
    const qsizetype kept = qsizetype(digits.size()) + std::min(shift, 0);
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 cents = 0;
    for (qsizetype index = 0; index < kept; ++index) {
        const int digit = digits[std::size_t(index)] - '0';
        if (cents > (limit - digit) / 10)
            return std::nullopt;
        cents = cents * 10 + digit;
    }
    for (int zeros = 0; zeros < shift && cents != 0; ++zeros) {
        if (cents > limit / 10)
            return std::nullopt;
        cents *= 10;
    }
    // Half away from zero: the first dropped digit decides.
    if (kept >= 0 && kept < qsizetype(digits.size()) && digits[std::size_t(kept)] >= '5') {
        if (cents == limit)
            return std::nullopt;
        ++cents;
    }
    return Money(number->negative ? -cents : cents);
}
