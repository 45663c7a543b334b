#include "media/vimeo/VimeoVideoQuality.h"

#include "media/vimeo/RawValues.h"

using namespace Qt::StringLiterals;

namespace {
constexpr RawValues<VimeoVideoQuality, 7> texts{
    {"360p"_L1, "540p"_L1, "640p"_L1, "720p"_L1, "960p"_L1, "1080p"_L1, "unknown"_L1}};
}

VimeoVideoQuality vimeoVideoQuality(const QString &text)
{
    return texts.valueOf(text);
}

QString rawValue(VimeoVideoQuality quality)
{
    return texts.textOf(quality);
}
