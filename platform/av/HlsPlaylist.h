#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>

namespace platform {

// HLS playlists as the media relay passes them on: every address a playlist names (its media
// lines and the URI attributes of its tags: variants, renditions, keys, init sections) is
// replaced, so that the back end fetches nothing of it by itself.
namespace HlsPlaylist {

// Whether an answer is a playlist: by its type, or by its address when a server sends a generic one.
bool isPlaylist(const QByteArray &contentType, const QUrl &url);

// playlist with each address it names resolved against base and replaced by relay's address for it.
QByteArray rewritten(const QByteArray &playlist, const QUrl &base, const std::function<QUrl(const QUrl &)> &relay);

} // namespace HlsPlaylist

} // namespace platform
