#include "platform/av/QtMediaPlayer.h"

#include "platform/av/BackEndPlayer.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkRules.h"

#include <QVideoSink>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

QtMediaPlayer::QtMediaPlayer(QObject *parent)
    : MediaPlayer(parent)
    , m_player(new BackEndPlayer(true, this))
{
    connect(m_player, &BackEndPlayer::playbackStateChanged, this, &QtMediaPlayer::noteRate);
    connect(m_player, &BackEndPlayer::playbackRateChanged, this, &QtMediaPlayer::noteRate);
    connect(m_player, &BackEndPlayer::positionChanged, this, &MediaPlayer::positionChanged);
    connect(m_player, &BackEndPlayer::durationChanged, this, &MediaPlayer::durationChanged);
    connect(m_player, &BackEndPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &message) {
        if (error == QMediaPlayer::NoError)
            return;
        m_error = message.isEmpty() ? u"The media could not be played"_s : message;
        m_playWhenLoaded = false;
        noteRate();
        Q_EMIT errorOccurred(m_error);
    });
    connect(m_player, &BackEndPlayer::mediaStatusChanged, this, &QtMediaPlayer::mediaStatusChanged);
    connect(m_player, &BackEndPlayer::frameShown, this, [this](const QVideoFrame &frame) {
        if (m_sink)
            m_sink->setVideoFrame(frame);
    });
}

QUrl QtMediaPlayer::source() const
{
    return m_source;
}

void QtMediaPlayer::setSource(const QUrl &source)
{
    m_playWhenLoaded = false;
    // Before the back end opens it: it may fail at once.
    m_error.clear();
    if (source.isEmpty() || NetworkRules::isFetchable(source)) {
        m_source = source;
        std::unique_ptr<MediaRelay::Lease> lease = source.isEmpty() ? nullptr : MediaRelay::lease(source);
        m_player->setSource(lease ? lease->address() : QUrl());
        m_lease = std::move(lease);
        noteRate();
        return;
    }
    m_source.clear();
    m_player->setSource({});
    m_lease.reset();
    m_error = u"Unsupported address: %1"_s.arg(UrlPolicy::redacted(source));
    noteRate();
    Q_EMIT errorOccurred(m_error);
}

void QtMediaPlayer::play()
{
    // A failed source stays failed until it is set again: the back end would forget its error and
    // say it plays what it could not open.
    if (hasError())
        return;
    // Told to play while still opening, the player takes an address that fails for a playable one;
    // it plays once open, and meanwhile reads as playing, as it would have.
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
        m_playWhenLoaded = true;
    else
        m_player->play();
    noteRate();
}

void QtMediaPlayer::pause()
{
    m_playWhenLoaded = false;
    m_player->pause();
    noteRate();
}

void QtMediaPlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::LoadingMedia)
        return;
    // A source that failed to open may still be reported loaded.
    if (std::exchange(m_playWhenLoaded, false) && status != QMediaPlayer::InvalidMedia && !hasError())
        m_player->play();
    noteRate();
    if (status == QMediaPlayer::EndOfMedia)
        Q_EMIT playedToEnd();
}

float QtMediaPlayer::rate() const
{
    const bool playing = m_playWhenLoaded || m_player->playbackState() == QMediaPlayer::PlayingState;
    return playing && !hasError() ? float(m_player->playbackRate()) : 0.0f;
}

void QtMediaPlayer::noteRate()
{
    const float current = rate();
    if (current == m_reportedRate)
        return;
    m_reportedRate = current;
    Q_EMIT rateChanged(current);
}

qint64 QtMediaPlayer::position() const
{
    return m_player->position();
}

void QtMediaPlayer::seek(qint64 positionMs)
{
    m_player->setPosition(positionMs);
}

qint64 QtMediaPlayer::duration() const
{
    return m_player->duration();
}

void QtMediaPlayer::setVolume(float volume)
{
    m_volume = qBound(0.0f, volume, 1.0f);
    m_player->setVolume(m_volume);
}

void QtMediaPlayer::setVideoSink(QVideoSink *sink)
{
    m_sink = sink;
    m_player->setShowsFrames(sink != nullptr);
}

bool QtMediaPlayer::hasError() const
{
    return !m_error.isEmpty();
}

QString QtMediaPlayer::errorString() const
{
    return m_error;
}

} // namespace platform
