#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QVideoSink;

namespace platform {

// A player of one audio or video address at a time. Made through create(), whose factory tests
// replace with a scripted player. Its state reads as the last command's at once, with its signal,
// as QMediaPlayer's does, and follows what the medium does after: rate() is the playback rate from
// play() on (while the medium still opens too), 0 once paused, ended or failed; position() is a
// seek's position from seek() on. Screens follow the signals rather than reading the state right
// after a command.
class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<MediaPlayer *(QObject *parent)>;

    // A new player without a source, from the installed factory.
    static MediaPlayer *create(QObject *parent = nullptr);
    // An empty factory restores the real player.
    static void setFactory(Factory factory);

    virtual QUrl source() const = 0;
    // Only http and https addresses are opened; any other fails the player.
    virtual void setSource(const QUrl &source) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual float rate() const = 0;

    virtual qint64 position() const = 0; // milliseconds
    virtual void seek(qint64 positionMs) = 0;
    virtual qint64 duration() const = 0; // milliseconds; 0 while unknown (and for live streams)

    virtual float volume() const = 0; // 0 to 1
    virtual void setVolume(float volume) = 0;

    // Where the video frames go; none for sound only.
    virtual void setVideoSink(QVideoSink *sink) = 0;

    virtual bool hasError() const = 0;
    virtual QString errorString() const = 0;

Q_SIGNALS:
    void rateChanged(float rate);
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void errorOccurred(const QString &message);
    void playedToEnd();

protected:
    using QObject::QObject;
};

} // namespace platform
