#pragma once

#include "platform/json/EnumTexts.h"

#include <QHashFunctions>
#include <QString>
#include <array>

// The qualities of the progressive video files a Vimeo player configuration lists, named by their
// text there ("720p"). Usable as a hash key.
enum class VimeoVideoQuality {
    Quality360p,
    Quality540p,
    Quality640p,
    Quality720p,
    Quality960p,
    Quality1080p,
    QualityUnknown,
};

template <>
struct platform::EnumTexts<VimeoVideoQuality>
{
    static constexpr std::array texts{QLatin1StringView("360p"),   QLatin1StringView("540p"),
                                      QLatin1StringView("640p"),   QLatin1StringView("720p"),
                                      QLatin1StringView("960p"),   QLatin1StringView("1080p"),
                                      QLatin1StringView("unknown")};
};

// The quality a text names; any other text gives QualityUnknown.
VimeoVideoQuality vimeoVideoQuality(const QString &text);
QString rawValue(VimeoVideoQuality quality);

inline size_t qHash(VimeoVideoQuality quality, size_t seed = 0) noexcept
{
    return qHash(int(quality), seed);
}
