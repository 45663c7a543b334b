/*
 * Estimates touch speed from the newest sample against the oldest one still within 100 ms of it.
 * add trims old samples but always keeps at least two, so after a pause velocity finds none in
 * range and returns zero.
 */
#include "platform/ui/VelocityTracker.h"

#include <QPointerEvent>

namespace platform {

namespace {
constexpr qint64 windowMilliseconds = 100;
} // namespace

TouchSample TouchSample::of(const QPointerEvent &event)
{
    return {event.points().constFirst().globalPosition(), qint64(event.timestamp())};
}

void VelocityTracker::add(const TouchSample &sample)
{
    // A later point with the same time replaces the earlier one: no zero-length intervals.
    if (!m_recent.isEmpty() && m_recent.last().timestamp == sample.timestamp)
        m_recent.last() = sample;
    else
        m_recent.append(sample);
    // The size check keeps a pair of samples even when both are outside the window; velocity then
    // rejects them.
    while (m_recent.size() > 2 && sample.timestamp - m_recent.constFirst().timestamp > windowMilliseconds)
        m_recent.removeFirst();
}

QPointF VelocityTracker::velocity() const
{
    if (m_recent.isEmpty())
        return {};
    const TouchSample &latest = m_recent.last();
    // Scanning oldest first picks the widest interval inside the window: for samples at 0, 40 and
    // 130 ms, the one at 0 is 130 ms old and skipped, so the one at 40 gives the position change
    // ×1000/90 per second. Reaching the latest sample itself (elapsed 0) ends the search.
    for (const TouchSample &sample : m_recent) {
        const qint64 elapsed = latest.timestamp - sample.timestamp;
        if (elapsed <= 0)
            break;
        if (elapsed <= windowMilliseconds)
            return (latest.globalPosition - sample.globalPosition) * 1000.0 / double(elapsed);
    }
    return {};
}

} // namespace platform
