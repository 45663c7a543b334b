/*
 * Scripted players implement the media-player interface with plain fields: play, pause and seek
 * count or log each call and update the reported state, while the test-side setters emit the
 * matching signals as a real player would. ScriptedMediaPlayers installs a factory for its
 * lifetime so each created player is appended to made, and clears the factory on destruction.
 */
#pragma once

#include "platform/av/MediaPlayer.h"

#include <QList>
#include <QPointer>

// A player that plays nothing: tests set what it reports (duration, position, failure) and read
// what it was asked (source, play and pause, seeks, sink).
class ScriptedMediaPlayer : public platform::MediaPlayer
{
public:
    explicit ScriptedMediaPlayer(QObject *parent = nullptr)
        : MediaPlayer(parent)
    {
    }

    QUrl source() const override { return m_source; }
    void setSource(const QUrl &source) override { m_source = source; }
    void play() override
    {
        ++playCalls;
        setRate(1);
    }
    void pause() override
    {
        ++pauseCalls;
        setRate(0);
    }
    float rate() const override { return m_rate; }
    qint64 position() const override { return m_position; }
    // Logs the requested position, then reports it at once as the current one, emitting
    // positionChanged.
    void seek(qint64 positionMs) override
    {
        seeks.append(positionMs);
        setPosition(positionMs);
    }
    qint64 duration() const override { return m_duration; }
    float volume() const override { return m_volume; }
    void setVolume(float volume) override { m_volume = volume; }
    void setVideoSink(QVideoSink *sink) override { videoSink = sink; }
    bool hasError() const override { return !m_error.isEmpty(); }
    QString errorString() const override { return m_error; }

    void setDuration(qint64 durationMs)
    {
        m_duration = durationMs;
        Q_EMIT durationChanged(durationMs);
    }
    void setPosition(qint64 positionMs)
    {
        m_position = positionMs;
        Q_EMIT positionChanged(positionMs);
    }
    // Stops playback before errorOccurred, so a listener already sees hasError() true and a rate
    // of 0.
    void fail(const QString &message)
    {
        m_error = message;
        setRate(0);
        Q_EMIT errorOccurred(message);
    }

    int playCalls = 0;
    int pauseCalls = 0;
    QList<qint64> seeks;
    QVideoSink *videoSink = nullptr;

private:
    // Signals only a real change, so a second play() while playing raises playCalls but emits
    // nothing.
    void setRate(float rate)
    {
        if (rate == m_rate)
            return;
        m_rate = rate;
        Q_EMIT rateChanged(rate);
    }

    QUrl m_source;
    float m_rate = 0;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    float m_volume = 1;
    QString m_error;
};

// While it lives, MediaPlayer::create makes scripted players, listed here in order.
class ScriptedMediaPlayers
{
public:
    ScriptedMediaPlayers()
    {
        platform::MediaPlayer::setFactory([this](QObject *parent) {
            auto *player = new ScriptedMediaPlayer(parent);
            made.append(player);
            return player;
        });
    }
    ~ScriptedMediaPlayers() { platform::MediaPlayer::setFactory({}); }
    ScriptedMediaPlayers(const ScriptedMediaPlayers &) = delete;
    ScriptedMediaPlayers &operator=(const ScriptedMediaPlayers &) = delete;

    ScriptedMediaPlayer *last() const { return made.isEmpty() ? nullptr : made.last().data(); }

    // An entry turns null once its player is deleted by its parent, so last() can return null for
    // a non-empty list.
    QList<QPointer<ScriptedMediaPlayer>> made;
};
