#pragma once

#include "FixtureServer.h"
#include "LivePlaylist.h"

#include <QUrl>

// Media whose server is slow to answer, as a user's may be: a live stream's playlist, a whole
// file, or a live stream whose playlist comes at once but whose first segment does not. Each is
// a small clip, answered after slowAnswerMs.
namespace SlowMedia {

using namespace Qt::StringLiterals;

enum class Case { Playlist, File, Segment };

inline constexpr int slowAnswerMs = 12000;

inline const char *name(Case slow)
{
    switch (slow) {
    case Case::Playlist:
        return "playlist answered late";
    case Case::File:
        return "file answered late";
    case Case::Segment:
        return "first segment answered late";
    }
    return "";
}

// Routes the case on server and returns the address to play.
inline QUrl route(FixtureServer &server, Case slow)
{
    const QByteArray clip = FixtureServer::fixture(u"listkit/clip.mp4"_s);
    const auto reply = [](const QByteArray &body, const QByteArray &type, int delayMs) {
        FixtureServer::Reply answer;
        answer.body = body;
        answer.contentType = type;
        answer.delayMs = delayMs;
        return answer;
    };
    const QByteArray playlistType = "application/vnd.apple.mpegurl";
    switch (slow) {
    case Case::Playlist:
        server.route(u"/late/index.m3u8"_s, reply(livePlaylist("segment0.mp4"), playlistType, slowAnswerMs));
        server.route(u"/late/segment0.mp4"_s, reply(clip, "video/mp4", 0));
        return server.url(u"/late/index.m3u8"_s);
    case Case::File:
        server.route(u"/late.mp4"_s, reply(clip, "video/mp4", slowAnswerMs));
        return server.url(u"/late.mp4"_s);
    case Case::Segment:
        server.route(u"/held/index.m3u8"_s, reply(livePlaylist("segment0.mp4"), playlistType, 0));
        server.route(u"/held/segment0.mp4"_s, reply(clip, "video/mp4", slowAnswerMs));
        return server.url(u"/held/index.m3u8"_s);
    }
    return {};
}

} // namespace SlowMedia
