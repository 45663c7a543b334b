#pragma once

// What a YouTube list request asks for; the identifier sent with it is a playlist id (playlist),
// a channel id (live, channel, search) or a video id (related).
enum class YoutubeRequestType {
    playlist = 0,
    live = 1,
    channel = 2,
    search = 3,
    related = 4,
};
