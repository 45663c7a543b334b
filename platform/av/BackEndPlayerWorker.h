#pragma once

#include <QMediaPlayer>
#include <QObject>
#include <QUrl>
#include <QVideoFrame>
#include <memory>
#include <mutex>

class QAudioOutput;
class QIODevice;
class QVideoSink;

namespace platform {

// The part of a BackEndPlayer that lives on the player's own thread: it owns the QMediaPlayer,
// carries out the commands in the order they were given, and reports what the player says, each
// report with the number of the source it concerns; a medium that opens with nothing to play in it
// is reported as failed. Made on the main thread and moved; build()
// makes the player on the new thread, so that nothing of it belongs to the main thread.
class BackEndPlayerWorker : public QObject
{
    Q_OBJECT

public:
    explicit BackEndPlayerWorker(bool audible);
    ~BackEndPlayerWorker() override;

    void build();
    // A source numbered source: an address, or device (read on the player's threads and kept
    // until the next source) with an address that names its format.
    void setSource(quint64 source, const QUrl &url, const std::shared_ptr<QIODevice> &device);
    void play();
    void pause();
    void setPosition(qint64 positionMs);
    void setVolume(float volume);
    void setShowsFrames(bool shows);
    // Reports the player's state as it stands once the commands given before have been carried out.
    void settle();

    // The latest frame the player has shown; any thread.
    QVideoFrame latestFrame();

Q_SIGNALS:
    void mediaStatusChanged(quint64 source, QMediaPlayer::MediaStatus status);
    void playbackStateChanged(quint64 source, QMediaPlayer::PlaybackState state);
    void playbackRateChanged(quint64 source, qreal rate);
    void positionChanged(quint64 source, qint64 positionMs);
    void durationChanged(quint64 source, qint64 durationMs);
    void errorOccurred(quint64 source, QMediaPlayer::Error error, const QString &message);
    void settled(quint64 source, QMediaPlayer::PlaybackState state);
    // A frame has been shown since the last latestFrame(); emitted once until it is taken.
    void frameShown();

private:
    void noteStatus(QMediaPlayer::MediaStatus status);
    void keepFrame(const QVideoFrame &frame);

    const bool m_audible;
    quint64 m_source = 0;
    bool m_nothingToPlay = false;        // the source opened with no sound and no picture in it
    std::shared_ptr<QIODevice> m_device; // declared before the player, which reads it, so it goes after
    std::unique_ptr<QMediaPlayer> m_player;
    QAudioOutput *m_audio = nullptr; // the player's
    QVideoSink *m_sink = nullptr;    // the player's
    float m_volume = 1.0f;

    std::mutex m_frameMutex; // guards the two below: frames arrive on the back end's render thread
    QVideoFrame m_frame;
    bool m_frameTaken = true;
};

} // namespace platform
