#pragma once

#include "platform/av/MediaPlayer.h"
#include "platform/av/MediaRelay.h"

#include <QMediaPlayer>
#include <QPointer>
#include <memory>

class QVideoSink;

namespace platform {

class BackEndPlayer;

// The real player, on Qt's media back end, which plays on a thread of its own so that a slow
// medium never holds the window. Sound goes to the default output when the machine has one;
// without one it plays silently (an output without a device would bring the process down). The
// media comes through the media relay, so that its certificates are checked.
class QtMediaPlayer : public MediaPlayer
{
    Q_OBJECT

public:
    explicit QtMediaPlayer(QObject *parent = nullptr);

    QUrl source() const override;
    void setSource(const QUrl &source) override;
    void play() override;
    void pause() override;
    float rate() const override;
    qint64 position() const override;
    void seek(qint64 positionMs) override;
    qint64 duration() const override;
    float volume() const override { return m_volume; }
    void setVolume(float volume) override;
    void setVideoSink(QVideoSink *sink) override;
    bool hasError() const override;
    QString errorString() const override;

private:
    void noteRate();
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);

    BackEndPlayer *m_player;
    QUrl m_source;
    std::unique_ptr<MediaRelay::Lease> m_lease; // what the back end fetches for m_source
    QPointer<QVideoSink> m_sink;
    float m_volume = 1.0f;
    float m_reportedRate = 0.0f;
    bool m_playWhenLoaded = false;
    // Why the current source cannot play: the back end keeps an error past a new source and forgets
    // it when told to play.
    QString m_error;
};

} // namespace platform
