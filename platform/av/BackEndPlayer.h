#pragma once

#include "platform/av/PlayerThreads.h"

#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVideoFrame>
#include <functional>
#include <memory>
#include <type_traits>

class QIODevice;

namespace platform {

class BackEndPlayerWorker;

// The media back end's player (QMediaPlayer) on a thread of its own. Qt's back end opens a medium,
// seeks and stops on the thread that asks, waiting on the medium's server all the while; here that
// is never the main thread. Commands go to the player in the order given; what it reports comes
// back on the main thread, and only what concerns the source set last: until the player says
// otherwise, a new source is loading, stopped, at 0 and without error. As with QMediaPlayer, a
// command's state reads at once, with its signal: play gives playing, pause paused, a seek its
// position. What the player reports of its state and position while commands are on their way is
// older than them and dropped; once it has carried them out, the state it then has corrects what was
// assumed. Frames the player shows come out through frameShown, the latest at each turn of the main
// loop.
//
// Destroying it never waits: what was asked and has not begun is dropped, and its thread ends, with
// the back end's player, once the call in progress has returned (an open, when its server answers or
// the relay ends the fetch; a device, when it is stopped).
class BackEndPlayer : public QObject
{
    Q_OBJECT

public:
    // audible: plays its sound to the default output, when the machine has one.
    explicit BackEndPlayer(bool audible, QObject *parent = nullptr);

    void setSource(const QUrl &source);
    // Plays what device reads (on the player's threads), with url naming its format; the device is
    // kept until the next source.
    void setSourceDevice(std::shared_ptr<QIODevice> device, const QUrl &url);
    void play();
    void pause();
    void setPosition(qint64 positionMs);
    void setVolume(float volume);
    // Whether the player decodes pictures; without, it plays the sound alone.
    void setShowsFrames(bool shows);

    QMediaPlayer::MediaStatus mediaStatus() const { return m_status; }
    QMediaPlayer::PlaybackState playbackState() const { return m_playbackState; }
    qreal playbackRate() const { return m_rate; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    QString errorString() const { return m_errorString; }

Q_SIGNALS:
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void playbackStateChanged(QMediaPlayer::PlaybackState state);
    void playbackRateChanged(qreal rate);
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void errorOccurred(QMediaPlayer::Error error, const QString &message);
    void frameShown(const QVideoFrame &frame);

private:
    void startSource(const QUrl &url, const std::shared_ptr<QIODevice> &device);
    // Runs command with args on the player's thread, after those given before.
    template <typename... Args>
    void post(void (BackEndPlayerWorker::*command)(Args...), std::decay_t<Args>... args);
    // Posts a command that changes the playback state or position, whose reports until it is
    // carried out are stale.
    template <typename... Args>
    void postUnsettling(void (BackEndPlayerWorker::*command)(Args...), std::decay_t<Args>... args);
    // A source the player has, or may yet have, opened.
    bool hasPlayableSource() const;
    // Applies what the worker reports about source, when that is the source set last.
    template <typename... Args>
    void follow(void (BackEndPlayerWorker::*report)(quint64, Args...),
                std::function<void(std::decay_t<Args>...)> apply);
    void noteStatus(QMediaPlayer::MediaStatus status);
    void notePlaybackState(QMediaPlayer::PlaybackState state);
    void notePosition(qint64 positionMs);
    void noteDuration(qint64 durationMs);

    const PlayerThreads::Held m_thread;
    BackEndPlayerWorker *m_worker; // m_thread's
    quint64 m_source = 0;          // the number of the source set last
    int m_unsettled = 0;           // state-changing commands the worker has not yet settled
    QMediaPlayer::MediaStatus m_status = QMediaPlayer::NoMedia;
    QMediaPlayer::PlaybackState m_playbackState = QMediaPlayer::StoppedState;
    qreal m_rate = 1.0;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    QString m_errorString;
};

} // namespace platform
