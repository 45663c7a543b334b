#pragma once

#include <QString>
#include <array>
#include <cstddef>

// The texts of an enumeration whose values count up from 0, in the order of its values; the last
// value stands for every text not listed before it.
template <typename Enum, std::size_t Count>
struct RawValues
{
    std::array<QLatin1String, Count> texts;

    Enum valueOf(const QString &text) const
    {
        for (std::size_t index = 0; index + 1 < Count; ++index) {
            if (texts[index] == text)
                return Enum(index);
        }
        return Enum(Count - 1);
    }
    QString textOf(Enum value) const { return texts.at(std::size_t(value)); }
};
