#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// Watches a track that should play through its position. After a play request the track has to
// come through: a second of it played within the start timeout. When it does not (a stream that
// never starts, or a machine without a sound output, where the position only creeps), the start
// has failed. Once the track is under way, a position that stands still means the stream is
// buffering again: the track waits, however long, and plays on by itself when its data comes back.
// Main thread only.
class StallWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultStartTimeout{15000};
    // How long a track under way may stand still before it counts as waiting; never longer than
    // the start timeout.
    static constexpr std::chrono::milliseconds waitingDelay{2000};

    explicit StallWatch(QObject *parent = nullptr);

    // Tests shorten it.
    void setStartTimeout(std::chrono::milliseconds timeout) { m_startTimeout = timeout; }

    // The track was asked to play from position: unless it is watched already, it has to come
    // through again.
    void watchStart(qint64 position);
    // Paused, ended or failed: there is nothing to watch.
    void stop();
    void positionMoved(qint64 position);

    bool isWaiting() const { return m_waiting; }

Q_SIGNALS:
    void startFailed();
    void waitingChanged(bool waiting);

private:
    enum class Phase { Idle, Starting, UnderWay };

    void timedOut();
    void setWaiting(bool waiting);

    QTimer m_timer;
    Phase m_phase = Phase::Idle;
    bool m_waiting = false;
    qint64 m_watchedFrom = 0; // the position of the last second that counted
    std::chrono::milliseconds m_startTimeout = defaultStartTimeout;
};
