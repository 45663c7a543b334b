#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <cstddef>
#include <optional>

namespace platform {

// The texts an enumeration's values are written as (in an answer, a request or the
// configuration), in the order of its values, which count up from 0. Each enumeration
// specialises it next to its declaration with `static constexpr std::array texts{...}`; values
// past the last text are never written.
template <typename Enum>
struct EnumTexts;

// The value whose text equals text exactly (letter case included); none for any other text.
template <typename Enum>
std::optional<Enum> enumNamed(QStringView text)
{
    const auto &texts = EnumTexts<Enum>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (text == texts[index])
            return Enum(index);
    }
    return std::nullopt;
}

template <typename Enum>
QLatin1StringView enumText(Enum value)
{
    return EnumTexts<Enum>::texts.at(std::size_t(value));
}

} // namespace platform
