/*
 * Drives one live radio stream. openStream starts an IcyStreamConnection on a thread of its own,
 * which fills a shared StreamBuffer. Its signals, delivered through a per-stream context object,
 * hand that buffer to the back-end player, report failures, pass on titles and mark stalls. The
 * back-end player's media status is then mapped onto the State codes, with a stall holding
 * Loading. closeStream runs before any new stream opens: it stops the buffer, clears the player's
 * source and drops the thread and the context, so the old connection's late announcements are
 * discarded.
 */
#include "platform/av/RadioStreamPlayer.h"

#include "platform/av/ArtworkLookup.h"
#include "platform/av/BackEndPlayer.h"
#include "platform/av/IcyStreamConnection.h"
#include "platform/av/StreamBuffer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkRules.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Room for about half a minute of a 128 kbit/s station: enough to ride out a slow network, small
// enough that a paused stream does not grow without end (the connection then stops reading).
constexpr qsizetype bufferBytes = 512 * 1024;

// A player put in place by setShared; being a QPointer, it reads null once that player is
// destroyed, and shared() then falls back to its own.
QPointer<RadioStreamPlayer> &sharedOverride()
{
    static QPointer<RadioStreamPlayer> player;
    return player;
}

// The media player guesses the container from the address's extension: give it the one the
// station's Content-Type names.
QUrl deviceHint(const QByteArray &contentType)
{
    static const QList<std::pair<QByteArrayView, QString>> extensions = {
        {"audio/mpeg", u"mp3"_s},      {"audio/mp3", u"mp3"_s},   {"audio/aac", u"aac"_s},
        {"audio/aacp", u"aac"_s},      {"audio/x-aac", u"aac"_s}, {"audio/ogg", u"ogg"_s},
        {"application/ogg", u"ogg"_s}, {"audio/opus", u"opus"_s}, {"audio/flac", u"flac"_s},
        {"audio/x-flac", u"flac"_s},   {"audio/wav", u"wav"_s},   {"audio/x-wav", u"wav"_s},
        {"audio/wave", u"wav"_s},      {"audio/mp4", u"m4a"_s},   {"audio/x-m4a", u"m4a"_s},
    };
    // Only the type before any parameters counts, in lower case: "Audio/AACP; charset=x" becomes
    // "audio/aacp" and gives "stream.aac". An unmatched type gets "stream" with no extension.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    for (const auto &[mimeType, extension] : extensions) {
        if (type == mimeType)
            return QUrl(u"stream."_s + extension);
    }
    return QUrl(u"stream"_s);
}

} // namespace

RadioStreamPlayer::RadioStreamPlayer(QObject *parent)
    : QObject(parent)
{
}

RadioStreamPlayer::~RadioStreamPlayer()
{
    closeStream();
}

RadioStreamPlayer *RadioStreamPlayer::shared()
{
    if (sharedOverride())
        return sharedOverride();
    // Made on first use and parented to the application; the QPointer lets a later call make a new
    // one if this one has been destroyed.
    static QPointer<RadioStreamPlayer> player;
    if (!player)
        player = new RadioStreamPlayer(QCoreApplication::instance());
    return player;
}

void RadioStreamPlayer::setShared(RadioStreamPlayer *player)
{
    sharedOverride() = player;
}

std::optional<QUrl> RadioStreamPlayer::streamURL() const
{
    return m_streamURL;
}

void RadioStreamPlayer::setStreamURL(const std::optional<QUrl> &url)
{
    // Closing first cuts the old connection off from this player. Clearing the title makes the new
    // station's first title count as a change.
    closeStream();
    m_streamURL = url;
    m_title.reset();
    if (!url) {
        setPlaying(false);
        announceState(NoStream);
    } else if (!NetworkRules::isFetchable(*url)) {
        log(u"Radio stream refused, only http and https play: "_s + UrlPolicy::redacted(*url));
        setPlaying(false);
        announceState(Failed);
    } else {
        openStream();
    }
}

bool RadioStreamPlayer::isPlaying() const
{
    return m_playing;
}

std::optional<double> RadioStreamPlayer::rate() const
{
    if (!m_streamURL)
        return std::nullopt;
    return m_playing ? 1.0 : 0.0;
}

void RadioStreamPlayer::play()
{
    // A missing or refused address has nothing to reconnect to.
    if (!m_streamURL || !NetworkRules::isFetchable(*m_streamURL))
        return;
    if (!m_streamOpen) { // a live stream cannot resume where it ended: reconnect
        closeStream();
        openStream();
        return;
    }
    setPlaying(true);
    // Before handOver the player holds no media. handOver starts it later, because m_playing is
    // already true by then.
    if (m_player && m_player->mediaStatus() != QMediaPlayer::NoMedia)
        m_player->play();
}

void RadioStreamPlayer::pause()
{
    setPlaying(false);
    if (m_player && m_player->mediaStatus() != QMediaPlayer::NoMedia)
        m_player->pause();
}

bool RadioStreamPlayer::isArtworkLookupEnabled() const
{
    return m_artworkLookupEnabled;
}

void RadioStreamPlayer::setArtworkLookupEnabled(bool enabled)
{
    m_artworkLookupEnabled = enabled;
}

int RadioStreamPlayer::artworkSize() const
{
    return m_artworkSize;
}

void RadioStreamPlayer::setArtworkSize(int pixels)
{
    m_artworkSize = pixels;
}

void RadioStreamPlayer::setArtworkLookup(std::shared_ptr<ArtworkLookup> lookup)
{
    m_lookup = std::move(lookup);
}

void RadioStreamPlayer::openStream()
{
    // Each stream gets a fresh buffer, context and thread, since closeStream stopped the old
    // buffer for good.
    m_buffer = std::make_shared<StreamBuffer>(bufferBytes);
    m_streamContext = std::make_unique<QObject>();
    m_thread = PlayerThreads::start(u"RadioStream"_s);
    auto *connection = m_thread->adopt(new IcyStreamConnection(*m_streamURL, m_buffer, preRollBytes));
    QObject *context = m_streamContext.get();
    // The connection lives on the stream's thread. Its signals reach this object through the
    // context object, whose deletion in closeStream disconnects them all.
    connect(connection, &IcyStreamConnection::ready, context, [this](const QByteArray &type) { handOver(type); });
    connect(connection, &IcyStreamConnection::failed, context, [this](const QString &reason) { fail(reason); });
    connect(connection, &IcyStreamConnection::titleReceived, context,
            [this](const IcyMetadataReader::Title &title) { showTitle(title); });
    connect(connection, &IcyStreamConnection::stalledChanged, context, [this](bool stalled) { noteStall(stalled); });
    // Set before start is posted, so the connection's first signal finds the stream open and
    // playing wanted.
    m_stalled = false;
    m_streamOpen = true;
    setPlaying(true);
    announceState(Loading);
    m_thread->post([connection] { connection->start(); });
}

void RadioStreamPlayer::closeStream()
{
    // Readers waiting inside the media player wake, and the connection stops filling the buffer.
    if (m_buffer)
        m_buffer->stop();
    if (m_player)
        m_player->setSource(QUrl());
    // The buffer stays alive wherever the connection or the player still holds a share of it.
    m_thread.reset();
    m_streamContext.reset();
    m_buffer.reset();
    m_streamOpen = false;
}

void RadioStreamPlayer::handOver(const QByteArray &contentType)
{
    // The player is made on the first handover only, and the hint's extension tells it which
    // container to expect. Playback starts only if nothing paused it during the pre-roll.
    mediaPlayer()->setSourceDevice(m_buffer, deviceHint(contentType));
    if (m_playing)
        m_player->play();
}

void RadioStreamPlayer::fail(const QString &reason)
{
    log(u"Radio stream failed: %1 (%2)"_s.arg(UrlPolicy::redacted(*m_streamURL), reason));
    // Once the player holds media, the connection's end is not the stream's end: the player plays
    // on until EndOfMedia. Only a failure before any media, or an InvalidMedia report, ends the
    // stream here.
    const auto status = m_player ? m_player->mediaStatus() : QMediaPlayer::NoMedia;
    if (status != QMediaPlayer::NoMedia && status != QMediaPlayer::InvalidMedia)
        return;       // the player plays out what arrived, then ends
    m_buffer->stop(); // nobody will read: the connection stops too
    m_streamOpen = false;
    setPlaying(false);
    announceState(Failed);
}

void RadioStreamPlayer::mediaStatusChanged()
{
    // Example: while the station stalls mid-play, BufferedMedia still gives Loading. When
    // noteStall(false) arrives, the same status is mapped again and gives LoadingFinished.
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
        announceState(Loading);
        break;
    case QMediaPlayer::LoadedMedia:
        announceState(m_stalled ? Loading : ReadyToPlay);
        break;
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        announceState(m_stalled ? Loading : LoadingFinished);
        break;
    case QMediaPlayer::EndOfMedia:
        // An ended live stream cannot resume, so marking it closed makes play() reconnect.
        m_streamOpen = false;
        setPlaying(false);
        break;
    case QMediaPlayer::InvalidMedia:
        fail(m_player->errorString());
        break;
    case QMediaPlayer::NoMedia:
        break;
    }
}

void RadioStreamPlayer::noteStall(bool stalled)
{
    m_stalled = stalled;
    // Only a stream under way stalls; before, it is loading anyway.
    const auto status = m_player ? m_player->mediaStatus() : QMediaPlayer::NoMedia;
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
        || status == QMediaPlayer::BufferedMedia)
        mediaStatusChanged();
}

void RadioStreamPlayer::showTitle(const IcyMetadataReader::Title &title)
{
    if (m_title == title)
        return; // stations repeat the title; only a change is news
    m_title = title;
    Q_EMIT metadataChanged(title.artist, title.track);
    if (!m_artworkLookupEnabled)
        return;
    // With look-up on but no look-up hook, every title change clears the artwork.
    if (!m_lookup) {
        Q_EMIT artworkChanged(std::nullopt);
        return;
    }
    // Only the answer for the latest title counts.
    m_lookup->find(title.artist, title.track, m_artworkSize,
                   [self = QPointer(this), generation = ++m_titleGeneration](const std::optional<QUrl> &artwork) {
                       // Each title bumps the generation, so an answer for an older title that
                       // arrives after a newer one was asked for is dropped. The QPointer drops
                       // answers that arrive after this player is gone.
                       if (self && generation == self->m_titleGeneration)
                           Q_EMIT self->artworkChanged(artwork);
                   });
}

void RadioStreamPlayer::announceState(State state)
{
    // Repeats are announced once, for example Loading from both LoadingMedia and StalledMedia.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void RadioStreamPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}

BackEndPlayer *RadioStreamPlayer::mediaPlayer()
{
    if (m_player)
        return m_player;
    // Made and connected once, then reused for every later stream.
    m_player = new BackEndPlayer(true, this);
    connect(m_player, &BackEndPlayer::mediaStatusChanged, this, &RadioStreamPlayer::mediaStatusChanged);
    return m_player;
}

} // namespace platform
