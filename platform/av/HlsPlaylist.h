#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QUrl>

namespace platform {

// HLS playlists as the media relay passes them on: every address a playlist names (its media
// lines and the URI attributes of its tags: variants, renditions, keys, init sections) is
// replaced, so that the back end fetches nothing of it by itself.
namespace HlsPlaylist {

// Whether an answer is a playlist: by its type, or by its address when a server sends a generic one.
bool isPlaylist(const QByteArray &contentType, const QUrl &url);

// A playlist taken apart at the addresses it names: its text is pieces[0], addresses[0],
// pieces[1], ..., pieces[n], with every line end made "\n".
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
