#pragma once

#include "platform/json/JsonRead.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <optional>

// The fuzzer's bytes as the clients see an answer's body.
namespace FuzzInput {

// The bytes, copied: a parser may keep or share its input beyond one run.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The body read as JSON the way every list client reads it (a bare value counts).
inline std::optional<QJsonValue> json(const uint8_t *data, size_t size)
{
    return JsonRead::document(bytes(data, size));
}

} // namespace FuzzInput

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
