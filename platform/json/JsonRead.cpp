/*
 * Reads single values out of parsed JSON without ever failing: each reader checks the value's type
 * and gives an unset result or a fixed default for anything else. The strict readers return
 * optionals, while the Form readers also take neighbouring types and fall back to empty or zero;
 * textForm and integerForm build on integer. document wraps a raw body so that any top-level value
 * parses.
 */
#include "platform/json/JsonRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace JsonRead {

std::optional<QString> text(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // A double holding a whole number prints without a fraction: 3.0 gives "3", while 2.5, or
        // 1e300 (beyond qint64), takes the shortest form that reads back the same.
        if (const auto whole = integer(value); whole && double(*whole) == value.toDouble())
            return QString::number(*whole);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return {};
    }
}

std::optional<qint64> integer(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (!value.isDouble())
        return std::nullopt;
    constexpr qint64 notExact = std::numeric_limits<qint64>::min();
    // toInteger gives the fallback when the double is not an exact qint64; -2^63 itself also comes
    // back as this marker and is then handled by the truncating path below.
    if (const qint64 exact = value.toInteger(notExact); exact != notExact)
        return exact;
    // 2^63 is exactly representable; every double below it and at or above -2^63 fits.
    constexpr double limit = 9223372036854775808.0;
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2; NaN and infinities are
    // refused.
    const double whole = std::trunc(value.toDouble());
    if (!std::isfinite(whole) || whole < -limit || whole >= limit)
        return std::nullopt;
    return qint64(whole);
}

std::optional<qint64> integerForm(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        // A string that is not a whole decimal number, such as "2.5" or "", gives 0 rather than
        // unset.
        return ok ? number : 0;
    }
    if (value.isDouble() || value.isBool())
        return integer(value);
    return 0;
}

float floatForm(const QJsonValue &value)
{
    bool ok = value.isDouble();
    const double number = value.isString() ? value.toString().toDouble(&ok) : value.toDouble();
    const float narrowed = float(number);
    // A bool or null leaves ok false, and a double such as 1e40 narrows to infinity; both give 0.
    return ok && std::isfinite(narrowed) ? narrowed : 0.0f;
}

std::optional<bool> boolean(const QJsonValue &value)
{
    return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::optional<QJsonArray> list(const QJsonValue &value)
{
    return value.isArray() ? std::optional<QJsonArray>(value.toArray()) : std::nullopt;
}

QList<QJsonValue> listForm(const QJsonValue &value)
{
    if (!value.isArray())
        return {};
    const QJsonArray array = value.toArray();
    return QList<QJsonValue>(array.begin(), array.end());
}

QList<QJsonValue> members(const QJsonValue &value, bool arraysToo)
{
    if (arraysToo && value.isArray())
        return listForm(value);
    if (!value.isObject())
        return {};
    const QJsonObject object = value.toObject();
    return QList<QJsonValue>(object.begin(), object.end());
}

std::optional<QString> encoded(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return QString::fromLatin1(text->toUtf8().toPercentEncoding("!$&'()*+,/:;=?@"));
}

std::optional<QJsonValue> document(const QByteArray &body)
{
    // QJsonDocument takes only an object or an array at the top; inside a one-element array any
    // value is accepted.
    QJsonParseError error;
    // An empty body becomes "[]" and "1,2" becomes two elements, so the size check rejects both.
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        return std::nullopt;
    return wrapped.array().first();
}

} // namespace JsonRead
