#pragma once

#include "platform/json/EnumTexts.h"

#include <QHashFunctions>
#include <QString>
#include <array>

// The sizes of the thumbnails a Vimeo player configuration lists, named by their key there ("640",
// "base"). Usable as a hash key.
enum class VimeoThumbnailQuality {
    Quality640,
    Quality960,
    Quality1280,
    QualityBase,
    QualityUnknown,
};

template <>
struct platform::EnumTexts<VimeoThumbnailQuality>
{
    static constexpr std::array texts{QLatin1StringView("640"), QLatin1StringView("960"), QLatin1StringView("1280"),
                                      QLatin1StringView("base"), QLatin1StringView("unknown")};
};

// The size a text names; any other text gives QualityUnknown.
VimeoThumbnailQuality vimeoThumbnailQuality(const QString &text);
QString rawValue(VimeoThumbnailQuality quality);

inline size_t qHash(VimeoThumbnailQuality quality, size_t seed = 0) noexcept
{
    return qHash(int(quality), seed);
}
