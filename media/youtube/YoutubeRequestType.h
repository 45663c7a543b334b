#pragma once

#include "platform/json/EnumTexts.h"

#include <array>

// What a YouTube list request asks for; the identifier sent with it is a playlist id (playlist),
// a channel id (live, channel, search) or a video id (related).
enum class YoutubeRequestType {
    playlist = 0,
    live = 1,
    channel = 2,
    search = 3,
    related = 4,
};

// The lists a video tab names; a search and the related videos are the app's own requests.
template <>
struct platform::EnumTexts<YoutubeRequestType>
{
    static constexpr std::array texts{QLatin1StringView("playlist"), QLatin1StringView("live"),
                                      QLatin1StringView("channel")};
};
