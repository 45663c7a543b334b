/*
 * Converts between VimeoVideoQuality and its configuration text through the EnumTexts table.
 */
#include "media/vimeo/VimeoVideoQuality.h"

VimeoVideoQuality vimeoVideoQuality(const QString &text)
{
    // An unlisted text such as "240p" gives QualityUnknown.
    return platform::enumNamed<VimeoVideoQuality>(text).value_or(VimeoVideoQuality::QualityUnknown);
}

QString rawValue(VimeoVideoQuality quality)
{
    return platform::enumText(quality);
}
