#pragma once

#include <QLatin1String>
#include <QStringView>
#include <cstddef>
#include <optional>

// The API texts of an enumeration whose cases count up from 0: a specialisation per enumeration
// holds `texts`, in case order.
template <typename Enum>
struct WooRawValues;

// The case whose text equals text exactly (letter case included); none for any other text.
template <typename Enum>
std::optional<Enum> wooEnumFromRawValue(QStringView text)
{
    const auto &texts = WooRawValues<Enum>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (text == texts[index])
            return Enum(index);
    }
    return std::nullopt;
}

template <typename Enum>
QLatin1String wooRawValue(Enum value)
{
    return WooRawValues<Enum>::texts.at(std::size_t(value));
}
