#include "platform/ui/PanGestureRecognizer.h"

#include <QLineF>

namespace platform {

namespace {
constexpr qint64 velocityWindowMilliseconds = 100;
} // namespace

QPointF PanGestureRecognizer::translation() const
{
    if (!isTracking())
        return {};
    return lastSample().globalPosition - firstSample().globalPosition;
}

QPointF PanGestureRecognizer::velocity() const
{
    if (!isTracking())
        return {};
    const TouchSample &last = lastSample();
    for (const TouchSample &sample : recentSamples()) {
        const qint64 elapsed = last.timestamp - sample.timestamp;
        if (elapsed <= 0)
            break;
        if (elapsed <= velocityWindowMilliseconds)
            return (last.globalPosition - sample.globalPosition) * 1000.0 / double(elapsed);
    }
    return {};
}

void PanGestureRecognizer::touchesMoved(const TouchSample &sample)
{
    Q_UNUSED(sample)
    if (state() == State::Possible) {
        if (QLineF(firstSample().globalPosition, lastSample().globalPosition).length() > m_minimumDistance)
            begin();
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSample &sample)
{
    Q_UNUSED(sample)
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else
        setState(State::Failed);
}

} // namespace platform
