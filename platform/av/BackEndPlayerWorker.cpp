#include "platform/av/BackEndPlayerWorker.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QIODevice>
#include <QMediaDevices>
#include <QVideoSink>

using namespace Qt::StringLiterals;

namespace platform {

BackEndPlayerWorker::BackEndPlayerWorker(bool audible)
    : m_audible(audible)
{
}

BackEndPlayerWorker::~BackEndPlayerWorker()
{
    // The player first: its render thread hands frames over under the mutex, and it reads the device.
    m_player.reset();
}

void BackEndPlayerWorker::build()
{
    m_player = std::make_unique<QMediaPlayer>();
    // Without an audio device the player stays silent; an output without one would fail.
    if (m_audible && !QMediaDevices::audioOutputs().isEmpty()) {
        m_audio = new QAudioOutput(this);
        m_audio->setVolume(m_volume);
        m_player->setAudioOutput(m_audio);
    }
    m_sink = new QVideoSink(this);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &BackEndPlayerWorker::keepFrame, Qt::DirectConnection);

    QMediaPlayer *player = m_player.get();
    connect(player, &QMediaPlayer::mediaStatusChanged, this, &BackEndPlayerWorker::noteStatus);
    connect(player, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) { Q_EMIT playbackStateChanged(m_source, state); });
    connect(player, &QMediaPlayer::playbackRateChanged, this,
            [this](qreal rate) { Q_EMIT playbackRateChanged(m_source, rate); });
    connect(player, &QMediaPlayer::positionChanged, this,
            [this](qint64 positionMs) { Q_EMIT positionChanged(m_source, positionMs); });
    connect(player, &QMediaPlayer::durationChanged, this,
            [this](qint64 durationMs) { Q_EMIT durationChanged(m_source, durationMs); });
    connect(player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &message) {
        Q_EMIT errorOccurred(m_source, error, message);
    });
}

void BackEndPlayerWorker::noteStatus(QMediaPlayer::MediaStatus status)
{
    if (m_nothingToPlay)
        return; // failed already
    // The back end opens a medium in which it found no sound and no picture (a playlist whose every
    // variant failed, or one that has nothing in it) as if it could play it, and then plays nothing
    // for ever: that is a failure like any medium that cannot be played.
    if (status == QMediaPlayer::LoadedMedia && !m_player->hasAudio() && !m_player->hasVideo()) {
        m_nothingToPlay = true;
        m_player->stop();
        Q_EMIT errorOccurred(m_source, QMediaPlayer::FormatError, u"The medium holds nothing to play"_s);
        status = QMediaPlayer::InvalidMedia;
    }
    Q_EMIT mediaStatusChanged(m_source, status);
}

void BackEndPlayerWorker::setSource(quint64 source, const QUrl &url, const std::shared_ptr<QIODevice> &device)
{
    // What the player says while it lets go of the old source still concerns the old one.
    m_player->stop();
    m_source = source;
    m_nothingToPlay = false;
    if (device)
        m_player->setSourceDevice(device.get(), url);
    else
        m_player->setSource(url);
    m_device = device;
}

void BackEndPlayerWorker::play()
{
    m_player->play();
}

void BackEndPlayerWorker::pause()
{
    m_player->pause();
}

void BackEndPlayerWorker::setPosition(qint64 positionMs)
{
    // Played to its end, the back end shows nothing a seek finds until it plays again; started and
    // paused at once, it shows the seek's frame as a player paused in mid-play does.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia) {
        m_player->play();
        m_player->pause();
    }
    m_player->setPosition(positionMs);
}

void BackEndPlayerWorker::settle()
{
    Q_EMIT settled(m_source, m_player->playbackState());
}

void BackEndPlayerWorker::setVolume(float volume)
{
    m_volume = volume;
    if (m_audio)
        m_audio->setVolume(volume);
}

void BackEndPlayerWorker::setShowsFrames(bool shows)
{
    // Without a sink the back end decodes no pictures at all.
    m_player->setVideoSink(shows ? m_sink : nullptr);
}

QVideoFrame BackEndPlayerWorker::latestFrame()
{
    std::lock_guard lock(m_frameMutex);
    m_frameTaken = true;
    return m_frame;
}

void BackEndPlayerWorker::keepFrame(const QVideoFrame &frame)
{
    bool announce = false;
    {
        std::lock_guard lock(m_frameMutex);
        m_frame = frame;
        announce = std::exchange(m_frameTaken, false);
    }
    // One announcement for however many frames come before the main thread takes the latest.
    if (announce)
        Q_EMIT frameShown();
}

} // namespace platform
