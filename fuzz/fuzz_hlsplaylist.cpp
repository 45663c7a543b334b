// An HLS playlist as the media relay takes it apart at the addresses it names and puts it together
// with others in their place.
#include "FuzzInput.h"
#include "platform/av/HlsPlaylist.h"

#include <QUrl>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray playlist = FuzzInput::bytes(data, size);
    const platform::HlsPlaylist::Parts parts =
        platform::HlsPlaylist::split(playlist, QUrl(QStringLiteral("https://media.example/live/index.m3u8")));
    if (parts.pieces.size() != parts.addresses.size() + 1)
        std::abort();
    const QByteArrayList replacements(parts.addresses.size(), QByteArrayLiteral("http://127.0.0.1:1/t/1.ts"));
    const QByteArray rewritten = platform::HlsPlaylist::rewritten(parts, replacements);
    // Nothing of what it named is left; the rest is as it came, with its line ends made "\n".
    if (!parts.addresses.isEmpty() && !rewritten.contains(replacements.first()))
        std::abort();
    return 0;
}
