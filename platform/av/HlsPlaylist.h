#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QUrl>

namespace platform {

// HLS playlists as the media relay passes them on: every address a playlist names (its media
// lines and the URI attributes of its tags: variants, renditions, keys, init sections) is
// replaced, so that the back end fetches nothing of it by itself. A playlist that names variants
// is a master playlist and goes on as one alone, with only the tags a master carries and its
// variants' addresses: the back end takes a media playlist's tag or a segment in a master (even
// EXT-X-START, which either kind may carry) for a media playlist of the master's own, a live one
// with nothing in it yet, and waits on that for ever once the variants have failed.
namespace HlsPlaylist {

// Whether an answer is a playlist: by its type, or by its address when a server sends a generic one.
bool isPlaylist(const QByteArray &contentType, const QUrl &url);

// A playlist as it goes on, taken apart at the addresses it names: its text is pieces[0],
// addresses[0], pieces[1], ..., pieces[n], with every line end made "\n".
struct Parts
{
    QByteArrayList pieces;
    QList<QUrl> addresses; // each resolved against the playlist's own address
};
Parts split(const QByteArray &playlist, const QUrl &base);

// The playlist with each of its addresses replaced by the one at the same place in replacements.
QByteArray rewritten(const Parts &playlist, const QByteArrayList &replacements);

} // namespace HlsPlaylist

} // namespace platform
