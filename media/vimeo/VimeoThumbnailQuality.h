#pragma once

#include <QHashFunctions>
#include <QString>

// The sizes of the thumbnails a Vimeo player configuration lists, named by their key there ("640",
// "base"). Usable as a hash key.
enum class VimeoThumbnailQuality {
    Quality640,
    Quality960,
    Quality1280,
    QualityBase,
    QualityUnknown,
};

// The size a text names; any other text gives QualityUnknown.
VimeoThumbnailQuality vimeoThumbnailQuality(const QString &text);
QString rawValue(VimeoThumbnailQuality quality);

inline size_t qHash(VimeoThumbnailQuality quality, size_t seed = 0) noexcept
{
    return qHash(int(quality), seed);
}
