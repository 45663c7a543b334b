#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// Separates the audio of an internet radio stream from the metadata the station puts after every
// "icy-metaint" bytes of it: one length byte (times 16), then that many bytes of text such as
// "StreamTitle='Artist - Track';", padded with NULs. Audio and blocks may be cut anywhere by reads.
class IcyMetadataReader
{
public:
    // What a block announces: "Artist - Track" splits at the first " - "; without one it is the track.
    struct Title
    {
        std::optional<QString> artist;
        std::optional<QString> track;
        friend bool operator==(const Title &, const Title &) = default;
    };
    using AudioSink = std::function<void(QByteArrayView audio)>;

    // A metaInterval of 0 reads a stream without metadata: every byte is audio.
    explicit IcyMetadataReader(qsizetype metaInterval);

    // Hands the audio of one read to audio, in order, and returns the titles of the blocks it completes.
    QList<Title> read(QByteArrayView bytes, const AudioSink &audio);

    // The title a block's text announces, read as UTF-8 or else Latin-1; none when it names none or
    // is malformed, so that a damaged block is never shown in part.
    static std::optional<Title> titleOf(QByteArrayView block);

private:
    const qsizetype m_metaInterval;
    qsizetype m_audioLeft;      // audio bytes before the next length byte
    qsizetype m_blockLeft = -1; // bytes of the current block still to come; -1 outside a block
    QByteArray m_block;
};

} // namespace platform
