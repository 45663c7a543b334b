#pragma once

#include <QByteArray>

// A live stream as HLS names its pieces: a media playlist of one segment, named as given (relative
// to the playlist or whole).
inline QByteArray livePlaylist(const QByteArray &segment)
{
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n"
           "#EXTINF:1.0,\n"
           + segment + "\n#EXT-X-ENDLIST\n";
}
