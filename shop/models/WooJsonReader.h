#pragma once

#include "platform/json/EnumTexts.h"
#include "shop/models/Money.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QUrl>
#include <optional>

// Reads one JSON object of a shop answer into a record's fields, by the shop's rules: a member the
// object does not carry leaves its field as it was (its initial value); a member that is null or
// of another JSON type than its rule reads, or a fraction for a whole number, leaves it absent.
class WooJsonReader
{
public:
    explicit WooJsonReader(const QJsonObject &object)
        : m_object(object)
    {
    }

    void text(QLatin1String key, std::optional<QString> &field) const;
    // A name the shop sends HTML-escaped ("Mugs &amp; Cups"), as the text it shows.
    void name(QLatin1String key, std::optional<QString> &field) const;
    void truth(QLatin1String key, std::optional<bool> &field) const;
    // A number with no fraction within 64 bits.
    void whole(QLatin1String key, std::optional<qint64> &field) const;
    // The text taken as an address as it stands; an empty or unreadable one is absent.
    void url(QLatin1String key, std::optional<QUrl> &field) const;
    // ISO 8601 text; without a zone it is local time, except under a key ending in "_gmt" (UTC).
    void date(QLatin1String key, std::optional<QDateTime> &field) const;
    // A money amount sent as text (FloatTransform); with exact, its cents too.
    void amount(QLatin1String key, std::optional<float> &field) const;
    void amount(QLatin1String key, std::optional<float> &field, std::optional<Money> &exact) const;
    void wholeList(QLatin1String key, std::optional<QList<qint64>> &field) const;
    void textList(QLatin1String key, std::optional<QStringList> &field) const;
    // Whether the item is in stock: "in_stock" when the object carries it; otherwise "stock_status",
    // which current shops send alone ("outofstock" false; "instock" and "onbackorder" true).
    void inStock(std::optional<bool> &field) const;
    // An object whose members are all texts.
    void textMap(QLatin1String key, std::optional<QMap<QString, QString>> &field) const;

    template <typename Enum>
    void enumeration(QLatin1String key, std::optional<Enum> &field) const
    {
        if (const auto value = member(key))
            field = value->isString() ? platform::enumNamed<Enum>(value->toString()) : std::nullopt;
    }

    // An object mapped by the record's own field mapping (Record::fromJson).
    template <typename Record>
    void nested(QLatin1String key, std::optional<Record> &field) const
    {
        if (const auto value = member(key))
            field = value->isObject() ? std::optional<Record>(Record::fromJson(value->toObject())) : std::nullopt;
    }

    // An array of objects, each mapped in order; any element that is no object leaves it absent.
    template <typename Record>
    void nestedList(QLatin1String key, std::optional<QList<Record>> &field) const
    {
        const auto value = member(key);
        if (!value)
            return;
        field = std::nullopt;
        if (!value->isArray())
            return;
        const QJsonArray array = value->toArray();
        QList<Record> records;
        records.reserve(array.size());
        for (const QJsonValue element : array) {
            if (!element.isObject())
                return;
            records.append(Record::fromJson(element.toObject()));
        }
        field = std::move(records);
    }

private:
    // The member under key, when the object carries it.
    std::optional<QJsonValue> member(QLatin1String key) const;

    QJsonObject m_object;
};
