#pragma once

#include <QJsonValue>
#include <QtGlobal>
#include <compare>
#include <optional>

struct DecimalText;

// An amount of money held exactly, in whole cents, beside the float amounts of the shop's records:
// "2.675" is 268 cents, where a float would hold 2.67499...
class Money
{
public:
    // The largest amount, either way, that a price text may name: a hundred billion in cents.
    // Anything larger means nothing to a shop and only risks overflowing the totals.
    static constexpr qint64 maxCents = 10'000'000'000'000;

    constexpr explicit Money(qint64 cents = 0)
        : m_cents(cents)
    {
    }

    constexpr qint64 cents() const { return m_cents; }

    // A JSON text read as FloatTransform reads it (leading decimal number, 0 when none), rounded half
    // away from zero to whole cents; none for any other JSON value or an amount beyond maxCents.
    static std::optional<Money> fromJson(const QJsonValue &value);
    static std::optional<Money> fromDecimal(const std::optional<DecimalText> &number);

    // Sums and multiples stop at the 64-bit limits instead of wrapping round.
    Money operator+(Money other) const;
    Money operator*(qint64 count) const;

    auto operator<=>(const Money &) const = default;

private:
    qint64 m_cents;
};
