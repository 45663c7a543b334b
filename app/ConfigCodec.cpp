/*
 * Converts the configuration tree (sections holding items holding tabs) to and from compact JSON.
 * Encoding writes only the fields that are set, so an absent optional leaves its key out. Decoding
 * follows the same shape with helpers that throw DecodeError at the first value of the wrong kind.
 * decode catches it and reports it, like malformed JSON or a top level that is not an array,
 * through *error and an empty result. A missing key and JSON null both decode to an absent field,
 * so unset fields stay unset across a round trip.
 */
#include "app/ConfigCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Thrown only by the decode helpers below and caught in ConfigCodec::decode.
struct DecodeError
{
    QString message;
};

// Writes no null for an unset value: the key is left out, and decoding reads a missing key as
// absent.
void putText(QJsonObject &object, const char *key, const std::optional<QString> &value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}

QJsonObject encodeTab(const Tab &tab)
{
    QJsonObject object;
    putText(object, "name", tab.name);
    putText(object, "icon", tab.icon);
    putText(object, "type", tab.type);
    if (tab.params)
        object.insert(QLatin1String("params"), QJsonArray::fromStringList(*tab.params));
    return object;
}

template <typename Record, typename Encode>
QJsonArray encodeList(const QList<Record> &records, Encode encode)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(encode(record));
    return array;
}

QJsonObject encodeItem(const Item &item)
{
    QJsonObject object;
    putText(object, "name", item.name);
    putText(object, "icon", item.icon);
    if (item.tabs)
        object.insert(QLatin1String("tabs"), encodeList(*item.tabs, encodeTab));
    return object;
}

QJsonObject encodeSection(const Section &section)
{
    QJsonObject object;
    putText(object, "name", section.name);
    if (section.items)
        object.insert(QLatin1String("items"), encodeList(*section.items, encodeItem));
    return object;
}

// A missing key or null is absent; any other type than the expected one fails the decode.
QJsonValue member(const QJsonObject &object, const char *key, QJsonValue::Type expected)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // E.g. {"name": null} gives an absent name, while {"name": 3} throws "\"name\" has the wrong
    // type".
    if (value.isUndefined() || value.isNull())
        return QJsonValue(QJsonValue::Undefined);
    if (value.type() != expected)
        throw DecodeError{QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(key))};
    return value;
}

std::optional<QString> text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = member(object, key, QJsonValue::String);
    return value.isUndefined() ? std::nullopt : std::optional<QString>(value.toString());
}

// Every element of a decoded list must be an object: [1] or ["a"] fails the whole decode.
QJsonObject asObject(const QJsonValue &value)
{
    if (!value.isObject())
        throw DecodeError{QStringLiteral("expected an object")};
    return value.toObject();
}

// The result type follows decode's return type, e.g. decodeTab gives std::optional<QList<Tab>>. A
// missing key gives nullopt, while [] gives an empty list.
template <typename Decode>
auto decodeList(const QJsonObject &object, const char *key, Decode decode)
    -> std::optional<QList<decltype(decode(QJsonObject()))>>
{
    const QJsonValue value = member(object, key, QJsonValue::Array);
    if (value.isUndefined())
        return std::nullopt;
    QList<decltype(decode(QJsonObject()))> records;
    for (const QJsonValue element : value.toArray())
        records.append(decode(asObject(element)));
    return records;
}

Tab decodeTab(const QJsonObject &object)
{
    // params starts absent and is set only when the key holds an array.
    Tab tab{text(object, "name"), text(object, "icon"), text(object, "type"), std::nullopt};
    const QJsonValue params = member(object, "params", QJsonValue::Array);
    if (!params.isUndefined()) {
        QStringList list;
        for (const QJsonValue element : params.toArray()) {
            // A single non-string entry fails the whole decode, not just this tab.
            if (!element.isString())
                throw DecodeError{QStringLiteral("\"params\" holds a value that is not a string")};
            list.append(element.toString());
        }
        tab.params = list;
    }
    return tab;
}

Item decodeItem(const QJsonObject &object)
{
    return Item{text(object, "name"), text(object, "icon"), decodeList(object, "tabs", decodeTab)};
}

Section decodeSection(const QJsonObject &object)
{
    return Section{text(object, "name"), decodeList(object, "items", decodeItem)};
}

} // namespace

QByteArray ConfigCodec::encode(const QList<Section> &sections)
{
    return QJsonDocument(encodeList(sections, encodeSection)).toJson(QJsonDocument::Compact);
}

// error must point to a string: every failure path writes through it.
std::optional<QList<Section>> ConfigCodec::decode(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    if (!document.isArray()) {
        *error = QStringLiteral("the cache does not hold a list of sections");
        return std::nullopt;
    }
    // The first bad element anywhere in the tree aborts the decode; no partial list is returned.
    try {
        QList<Section> sections;
        for (const QJsonValue element : document.array())
            sections.append(decodeSection(asObject(element)));
        return sections;
    } catch (const DecodeError &decodeError) {
        *error = decodeError.message;
        return std::nullopt;
    }
}
