/*
 * Carries out WooJsonReader's rules type by type. Each reader looks its key up through member and
 * returns early when the object lacks it; otherwise it overwrites the field with the converted
 * value or with nullopt. The helpers wholeNumber, textOf and listOf do the conversions shared by
 * single values and arrays, and amounts go through DecimalText, FloatTransform and Money.
 */
#include "shop/models/WooJsonReader.h"

#include "platform/foundation/HtmlEntities.h"
#include "shop/models/DecimalText.h"
#include "shop/models/FloatTransform.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // 2^63 is exactly representable; every whole double below it and at or above -2^63 fits.
    constexpr double limit = 9223372036854775808.0;
    const double number = value.toDouble();
    // For example, 3.0 reads as 3, while 2.5 and 1e19 read as absent; an infinity fails the range
    // test.
    if (number != std::trunc(number) || number < -limit || number >= limit)
        return std::nullopt;
    // Only whole values within qint64 get here, so toInteger returns the number itself rather than
    // its default.
    return value.toInteger();
}

// Every element of an array read by read, or none when one of them does not read.
template <typename Element, typename Read>
std::optional<QList<Element>> listOf(const QJsonValue &value, Read read)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<Element> elements;
    elements.reserve(array.size());
    // One bad element discards the whole list: [1, 2.5] read by wholeNumber gives absent, not [1].
    for (const QJsonValue element : array) {
        std::optional<Element> item = read(element);
        if (!item)
            return std::nullopt;
        elements.append(std::move(*item));
    }
    return elements;
}

std::optional<QString> textOf(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

std::optional<QJsonValue> WooJsonReader::member(QLatin1String key) const
{
    const auto found = m_object.constFind(key);
    return found == m_object.constEnd() ? std::nullopt : std::optional<QJsonValue>(*found);
}

void WooJsonReader::text(QLatin1String key, std::optional<QString> &field) const
{
    if (const auto value = member(key))
        field = textOf(*value);
}

void WooJsonReader::name(QLatin1String key, std::optional<QString> &field) const
{
    if (const auto value = member(key))
        field = platform::decodedHtmlEntities(textOf(*value));
}

void WooJsonReader::truth(QLatin1String key, std::optional<bool> &field) const
{
    if (const auto value = member(key))
        field = value->isBool() ? std::optional<bool>(value->toBool()) : std::nullopt;
}

void WooJsonReader::whole(QLatin1String key, std::optional<qint64> &field) const
{
    if (const auto value = member(key))
        field = wholeNumber(*value);
}

void WooJsonReader::url(QLatin1String key, std::optional<QUrl> &field) const
{
    const auto value = member(key);
    if (!value)
        return;
    // The address is built before the type check, but only a string member keeps it; a number
    // member gives absent.
    const QUrl address(value->toString());
    field = value->isString() && !address.isEmpty() && address.isValid() ? std::optional<QUrl>(address) : std::nullopt;
}

void WooJsonReader::date(QLatin1String key, std::optional<QDateTime> &field) const
{
    const auto value = member(key);
    if (!value)
        return;
    QDateTime date = QDateTime::fromString(value->toString(), Qt::ISODate);
    // An ISO text without an offset parses as local time. Under a "_gmt" key the same wall-clock
    // time is relabelled as UTC rather than converted, so 10:00 stays 10:00 and only the zone
    // changes.
    if (date.isValid() && date.timeSpec() == Qt::LocalTime && key.endsWith("_gmt"_L1))
        date = QDateTime(date.date(), date.time(), Qt::UTC);
    field = value->isString() && date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

void WooJsonReader::amount(QLatin1String key, std::optional<float> &field) const
{
    if (const auto value = member(key))
        field = FloatTransform::fromJson(*value);
}

void WooJsonReader::amount(QLatin1String key, std::optional<float> &field, std::optional<Money> &exact) const
{
    const auto value = member(key);
    if (!value)
        return;
    // Both fields are cleared before the type check, so a member that is not text clears exact
    // too. One scan then feeds both, so the float and the cents come from the same digits.
    field = std::nullopt;
    exact = std::nullopt;
    if (!value->isString())
        return;
    const std::optional<DecimalText> number = DecimalText::scan(value->toString());
    // A text with no leading number gives 0 for both, because each fromDecimal maps none to 0.
    field = FloatTransform::fromDecimal(number);
    exact = Money::fromDecimal(number);
}

void WooJsonReader::inStock(std::optional<bool> &field) const
{
    // in_stock wins even when it is null or not a bool; the field is then absent, and stock_status
    // is not consulted.
    if (member("in_stock"_L1)) {
        truth("in_stock"_L1, field);
        return;
    }
    // A missing or non-text stock_status reads as an empty string. Any status not named below
    // leaves the field as it was.
    const QString status = member("stock_status"_L1).value_or(QJsonValue()).toString();
    if (status == "outofstock"_L1)
        field = false;
    else if (status == "instock"_L1 || status == "onbackorder"_L1)
        field = true;
}

void WooJsonReader::wholeList(QLatin1String key, std::optional<QList<qint64>> &field) const
{
    if (const auto value = member(key))
        field = listOf<qint64>(*value, wholeNumber);
}

void WooJsonReader::textList(QLatin1String key, std::optional<QStringList> &field) const
{
    if (const auto value = member(key))
        field = listOf<QString>(*value, textOf);
}

void WooJsonReader::textMap(QLatin1String key, std::optional<QMap<QString, QString>> &field) const
{
    const auto value = member(key);
    if (!value)
        return;
    // A member that is not an object, or any member value that is not text, leaves the map absent:
    // {"a":"x","b":1} gives none, not {"a":"x"}.
    field = std::nullopt;
    if (!value->isObject())
        return;
    const QJsonObject object = value->toObject();
    QMap<QString, QString> texts;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it->isString())
            return;
        texts.insert(it.key(), it->toString());
    }
    field = std::move(texts);
}
