/*
 * Converts the configuration records (sections holding items holding tabs) to a compact, keyed
 * JSON array and back. The encoders walk sections, then items, then tabs, and leave out every
 * field that is absent. The decoders read the same keys through ConfigJsonReader. A missing or
 * null member decodes as absent, so absent fields come back absent. A member of any other
 * unexpected type throws DecodeError, which decode catches once at the top and turns into the
 * error text.
 */
#include "app/config/ConfigCodec.h"

#include "app/config/ConfigJsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Thrown from any depth of the decoders and caught only in ConfigCodec::decode, so one bad member
// ends the whole decode.
struct DecodeError
{
    QString message;
};

void putText(QJsonObject &object, const char *key, const std::optional<QString> &value)
{
    // An absent value writes no key at all, which keeps it apart from an empty text, written as
    // "".
    if (value)
        object.insert(QLatin1String(key), *value);
}

QJsonObject encodeTab(const Tab &tab)
{
    QJsonObject object;
    putText(object, "name", tab.name);
    putText(object, "icon", tab.icon);
    putText(object, "type", tab.type);
    // A present but empty list is still written as [], so it decodes as an empty list rather than
    // as absent.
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
std::optional<ConfigJsonReader::Value> member(ConfigJsonReader::Value object, const char *key,
                                              simdjson::dom::element_type expected)
{
    // For example, {"name": null} and {} both give absent, while {"name": 5} throws "\"name\" has
    // the wrong type".
    const auto value = ConfigJsonReader::member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (value->type() != expected)
        throw DecodeError{QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(key))};
    return value;
}

std::optional<QString> text(ConfigJsonReader &json, ConfigJsonReader::Value object, const char *key)
{
    return json.text(member(object, key, simdjson::dom::element_type::STRING));
}

ConfigJsonReader::Value asObject(ConfigJsonReader::Value value)
{
    if (!value.is_object())
        throw DecodeError{QStringLiteral("expected an object")};
    return value;
}

template <typename Decode>
auto decodeList(ConfigJsonReader &json, ConfigJsonReader::Value object, const char *key, Decode decode)
    -> std::optional<QList<decltype(decode(json, object))>>
{
    // A missing "tabs" or "items" key gives absent, and [] gives a present empty list.
    const auto value = member(object, key, simdjson::dom::element_type::ARRAY);
    if (!value)
        return std::nullopt;
    QList<decltype(decode(json, object))> records;
    const auto elements = ConfigJsonReader::elements(value);
    for (const ConfigJsonReader::Value element : *elements)
        records.append(decode(json, asObject(element)));
    return records;
}

Tab decodeTab(ConfigJsonReader &json, ConfigJsonReader::Value object)
{
    // params starts absent and is set only when the key holds an array.
    Tab tab{text(json, object, "name"), text(json, object, "icon"), text(json, object, "type"), std::nullopt};
    if (const auto params = ConfigJsonReader::elements(member(object, "params", simdjson::dom::element_type::ARRAY))) {
        QStringList list;
        // Each parameter must be a string: ["a", 1] throws on the 1, while [] gives an empty list.
        for (const ConfigJsonReader::Value element : *params) {
            const auto param = json.text(element);
            if (!param)
                throw DecodeError{QStringLiteral("\"params\" holds a value that is not a string")};
            list.append(*param);
        }
        tab.params = list;
    }
    return tab;
}

Item decodeItem(ConfigJsonReader &json, ConfigJsonReader::Value object)
{
    return Item{text(json, object, "name"), text(json, object, "icon"), decodeList(json, object, "tabs", decodeTab)};
}

Section decodeSection(ConfigJsonReader &json, ConfigJsonReader::Value object)
{
    return Section{text(json, object, "name"), decodeList(json, object, "items", decodeItem)};
}

} // namespace

QByteArray ConfigCodec::encode(const QList<Section> &sections)
{
    // The top level is a JSON array of section objects, matching what decode expects at its root.
    return QJsonDocument(encodeList(sections, encodeSection)).toJson(QJsonDocument::Compact);
}

std::optional<QList<Section>> ConfigCodec::decode(const QByteArray &json, QString *error)
{
    ConfigJsonReader reader;
    // Parse failures fill error inside the reader. error must be non-null, because every failure
    // path writes to it.
    const auto document = reader.parse(json, error);
    if (!document)
        return std::nullopt;
    // A root such as {} or "x" is rejected here, before any record is decoded.
    const auto elements = ConfigJsonReader::elements(document);
    if (!elements) {
        *error = QStringLiteral("the cache does not hold a list of sections");
        return std::nullopt;
    }
    try {
        QList<Section> sections;
        for (const ConfigJsonReader::Value element : *elements)
            sections.append(decodeSection(reader, asObject(element)));
        // An empty array decodes to an empty list; callers decide whether that is usable.
        return sections;
    } catch (const DecodeError &decodeError) {
        *error = decodeError.message;
        return std::nullopt;
    }
}
