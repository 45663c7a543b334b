#pragma once

#include <QJsonValue>
#include <optional>

struct DecimalText;

// Reads the money amounts that the shop sends as JSON text into 32-bit floats: a text gives its
// leading decimal number (0 when it begins with none); any other JSON value, a number included,
// gives none, and so does a number too large for a float.
class FloatTransform
{
public:
    static std::optional<float> fromJson(const QJsonValue &value);
    // The float nearest to a scanned number; 0 for none.
    static std::optional<float> fromDecimal(const std::optional<DecimalText> &number);
};
