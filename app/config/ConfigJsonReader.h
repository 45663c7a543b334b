#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <simdjson.h>
#include <string_view>
#include <unordered_map>

// Reads the configuration's JSON in one fast pass into a read-only document whose values live as
// long as the reader. Texts that repeat (provider names, icons, sites) share one QString.
class ConfigJsonReader
{
public:
    using Value = simdjson::dom::element;

    // The document's root, or nothing with the reason in error.
    std::optional<Value> parse(const QByteArray &json, QString *error);

    // The member of an object; the last one when a key repeats. Nothing when value is not an
    // object or has no such member.
    static std::optional<Value> member(Value object, std::string_view key);
    // The elements of a JSON array; nothing for any other value.
    static std::optional<simdjson::dom::array> elements(std::optional<Value> value);
    // A JSON string as text; nothing for any other value.
    std::optional<QString> text(Value value);
    std::optional<QString> text(std::optional<Value> value) { return value ? text(*value) : std::nullopt; }
    // Any scalar as text ("1", "1.5", "true"); the empty text for null, objects and arrays.
    QString looseText(Value value);

private:
    simdjson::dom::parser m_parser;
    std::unordered_map<std::string_view, QString> m_texts;
};
