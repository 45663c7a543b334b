#pragma once

#include "platform/av/RadioStreamPlayer.h"

// A radio that plays nothing: tests announce its state, titles and artwork and read what it was
// asked. While it lives it is the app's shared radio.
class ScriptedRadioPlayer : public platform::RadioStreamPlayer
{
public:
    ScriptedRadioPlayer() { setShared(this); }
    ~ScriptedRadioPlayer() override { setShared(nullptr); }

    std::optional<QUrl> streamURL() const override { return m_url; }
    void setStreamURL(const std::optional<QUrl> &url) override
    {
        streamsSet.append(url);
        m_url = url;
    }
    bool isPlaying() const override { return m_rate == 1.0; }
    std::optional<double> rate() const override { return m_rate; }
    void play() override
    {
        ++playCalls;
        setPlaying(true);
    }
    void pause() override
    {
        ++pauseCalls;
        setPlaying(false);
    }

    // A playing stream, as if it had been started and announced itself.
    void setPlaying(bool playing)
    {
        const bool changed = m_rate != (playing ? 1.0 : 0.0);
        m_rate = playing ? 1.0 : 0.0;
        if (changed)
            Q_EMIT playingChanged(playing);
    }

    QList<std::optional<QUrl>> streamsSet;
    int playCalls = 0;
    int pauseCalls = 0;

private:
    std::optional<QUrl> m_url;
    std::optional<double> m_rate;
};
