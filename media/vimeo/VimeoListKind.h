#pragma once

#include "platform/json/EnumTexts.h"

#include <array>

// Whose videos a Vimeo list shows: an album's or a user's, as a video tab names them.
enum class VimeoListKind {
    album = 0,
    user = 1,
};

template <>
struct platform::EnumTexts<VimeoListKind>
{
    static constexpr std::array texts{QLatin1StringView("album"), QLatin1StringView("user")};
};
