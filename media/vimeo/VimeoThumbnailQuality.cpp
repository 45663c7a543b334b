#include "media/vimeo/VimeoThumbnailQuality.h"

#include "media/vimeo/RawValues.h"

using namespace Qt::StringLiterals;

namespace {
constexpr RawValues<VimeoThumbnailQuality, 5> texts{{"640"_L1, "960"_L1, "1280"_L1, "base"_L1, "unknown"_L1}};
}

VimeoThumbnailQuality vimeoThumbnailQuality(const QString &text)
{
    return texts.valueOf(text);
}

QString rawValue(VimeoThumbnailQuality quality)
{
    return texts.textOf(quality);
}
