#include "media/audio/StallWatch.h"

#include <algorithm>

StallWatch::StallWatch(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &StallWatch::timedOut);
}

void StallWatch::watchStart(qint64 position)
{
    // Asking again neither extends a start's time nor makes a track under way start over.
    if (m_phase != Phase::Idle)
        return;
    m_phase = Phase::Starting;
    m_watchedFrom = position;
    m_timer.start(m_startTimeout);
}

void StallWatch::stop()
{
    m_timer.stop();
    m_phase = Phase::Idle;
    setWaiting(false);
}

void StallWatch::positionMoved(qint64 position)
{
    // Without a sound output the player creeps on by a millisecond a second: only a second more
    // of the track counts as playing.
    constexpr qint64 progressMs = 1000;
    if (m_phase == Phase::Idle || qAbs(position - m_watchedFrom) < progressMs)
        return;
    m_watchedFrom = position;
    m_phase = Phase::UnderWay;
    setWaiting(false);
    m_timer.start(std::min(m_startTimeout, waitingDelay));
}

void StallWatch::timedOut()
{
    if (m_phase == Phase::UnderWay) {
        setWaiting(true);
        return;
    }
    stop();
    Q_EMIT startFailed();
}

void StallWatch::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    Q_EMIT waitingChanged(waiting);
}
