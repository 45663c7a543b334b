#include "platform/json/ScalarText.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace platform {

// Signed and unsigned 64-bit integers print as exact decimals, each read with its own getter,
// doubles go through QVariant's conversion, and every other element type gives nothing.
std::optional<QString> scalarText(simdjson::dom::element value)
{
    switch (value.type()) {
    case simdjson::dom::element_type::INT64:
        return QString::number(value.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return QString::number(value.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        return QVariant(value.get_double().value_unsafe()).toString();
    case simdjson::dom::element_type::BOOL:
        return value.get_bool().value_unsafe() ? u"true"_s : u"false"_s;
    default:
        return std::nullopt;
    }
}

} // namespace platform
