/*
 * Wraps one simdjson DOM parser. parse fills the parser's document. The static helpers pick
 * members and arrays out of that document, and text turns strings into QStrings through a pool
 * keyed by the document's own bytes. Values stay valid only until the next parse on the same
 * reader.
 */
#include "app/config/ConfigJsonReader.h"

#include "platform/json/ScalarText.h"

std::optional<ConfigJsonReader::Value> ConfigJsonReader::parse(const QByteArray &json, QString *error)
{
    // The pool's keys are views into the previous document, which this parse replaces, so they
    // must go first.
    m_texts.clear();
    Value root;
    if (const auto failure = m_parser.parse(json.constData(), size_t(json.size())).get(root)) {
        *error = QString::fromUtf8(simdjson::error_message(failure));
        return std::nullopt;
    }
    return root;
}

std::optional<ConfigJsonReader::Value> ConfigJsonReader::member(Value object, std::string_view key)
{
    simdjson::dom::object members;
    if (object.get_object().get(members))
        return std::nullopt;
    std::optional<Value> found;
    // There is no break, so with a repeated key the last occurrence is the one returned.
    for (const simdjson::dom::key_value_pair field : members) {
        if (field.key == key)
            found = field.value;
    }
    return found;
}

std::optional<simdjson::dom::array> ConfigJsonReader::elements(std::optional<Value> value)
{
    simdjson::dom::array array;
    if (!value || value->get_array().get(array))
        return std::nullopt;
    return array;
}

std::optional<QString> ConfigJsonReader::text(Value value)
{
    std::string_view bytes;
    if (value.get_string().get(bytes))
        return std::nullopt;
    // The views point into the parsed document, which outlives this pool.
    const auto [entry, added] = m_texts.try_emplace(bytes);
    // Only the first sight of a byte sequence converts it; later equal strings return the pooled
    // QString.
    if (added)
        entry->second = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return entry->second;
}

QString ConfigJsonReader::looseText(Value value)
{
    if (value.type() == simdjson::dom::element_type::STRING)
        return *text(value);
    return platform::scalarText(value).value_or(QString());
}
