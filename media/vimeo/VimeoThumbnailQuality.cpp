/*
 * Converts between VimeoThumbnailQuality and its configuration key through the EnumTexts table.
 */
#include "media/vimeo/VimeoThumbnailQuality.h"

VimeoThumbnailQuality vimeoThumbnailQuality(const QString &text)
{
    // An unlisted key such as "320" gives QualityUnknown.
    return platform::enumNamed<VimeoThumbnailQuality>(text).value_or(VimeoThumbnailQuality::QualityUnknown);
}

QString rawValue(VimeoThumbnailQuality quality)
{
    return platform::enumText(quality);
}
