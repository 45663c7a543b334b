#include "shop/models/FloatTransform.h"

#include "shop/models/DecimalText.h"

#include <charconv>
#include <cmath>

std::optional<float> FloatTransform::fromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromDecimal(DecimalText::scan(value.toString()));
}

std::optional<float> FloatTransform::fromDecimal(const std::optional<DecimalText> &number)
{
    if (!number)
        return 0.0f;
    float result = 0.0f;
    const char *end = number->text.data() + number->text.size();
    const auto [stop, error] = std::from_chars(number->text.data(), end, result);
    if (error == std::errc() && stop == end)
        return result;
    // Out of range: a number too small for a float reads as 0, one too large has no value.
    double wide = 0.0;
    const auto [wideStop, wideError] = std::from_chars(number->text.data(), end, wide);
    if (wideError == std::errc() && wideStop == end && std::fabs(wide) < 1.0)
        return 0.0f;
    return std::nullopt;
}
