#pragma once

#include "FixtureServer.h"

#include <QUrl>
#include <array>

// HLS master playlists with nothing playable behind them: the only variant is missing, or names the
// master again (which the media relay refuses). As some servers send them, a master may also carry
// a media playlist's target duration.
namespace UnplayableMaster {

using namespace Qt::StringLiterals;

enum class Variant { Missing, LeadsBack };

struct Case
{
    Variant variant;
    bool targetDuration;
};

inline constexpr std::array<Case, 4> cases{{
    {Variant::Missing, false},
    {Variant::Missing, true},
    {Variant::LeadsBack, false},
    {Variant::LeadsBack, true},
}};

inline const char *name(Case unplayable)
{
    if (unplayable.variant == Variant::Missing)
        return unplayable.targetDuration ? "master with a target duration, only variant missing"
                                         : "only variant missing";
    return unplayable.targetDuration ? "master with a target duration, only variant leads back to it"
                                     : "only variant leads back to the master";
}

// Routes the case on server and returns the master's address.
inline QUrl route(FixtureServer &server, Case unplayable)
{
    const QString folder = u"/unplayable/%1-%2"_s.arg(int(unplayable.variant)).arg(int(unplayable.targetDuration));
    const QByteArray playlistType = "application/vnd.apple.mpegurl";
    const QByteArray variantTag = "#EXT-X-STREAM-INF:BANDWIDTH=800000\n";
    const QByteArray targetDuration = unplayable.targetDuration ? "#EXT-X-TARGETDURATION:6\n" : "";
    server.route(folder + u"/master.m3u8"_s, "#EXTM3U\n" + targetDuration + variantTag + "variant.m3u8\n", 200,
                 playlistType);
    if (unplayable.variant == Variant::LeadsBack)
        server.route(folder + u"/variant.m3u8"_s, "#EXTM3U\n" + variantTag + "master.m3u8\n", 200, playlistType);
    return server.url(folder + u"/master.m3u8"_s);
}

} // namespace UnplayableMaster
