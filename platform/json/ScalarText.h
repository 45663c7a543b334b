#pragma once

#include <QString>
#include <optional>
#include <simdjson.h>

namespace platform {

// A JSON number or boolean as text: numbers in their shortest form that reads back the same,
// booleans as "true"/"false". Nothing for strings, null, objects and arrays.
std::optional<QString> scalarText(simdjson::dom::element value);

} // namespace platform
