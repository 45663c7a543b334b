/*
 * Follows one scroll area's vertical bar and turns its movement into bar offsets. follow replaces
 * any earlier area. Moving back emits moved with a negative amount at once, moving forward emits
 * it only for distance beyond the delay, and reaching the start emits reachedStart; a single-shot
 * 150 ms timer emits rested once scrolling pauses. ignoreScrollingDuring lets programmatic
 * scrolling pass without signals.
 */
#include "platform/ui/BarScrollFollower.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <utility>

namespace platform {

namespace {
constexpr int restMilliseconds = 150;
} // namespace

BarScrollFollower::BarScrollFollower(QObject *parent)
    : QObject(parent)
{
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(restMilliseconds);
    connect(&m_restTimer, &QTimer::timeout, this, &BarScrollFollower::rested);
}

void BarScrollFollower::follow(QAbstractScrollArea *area, const ScrollFollowOptions &options)
{
    stop();
    if (!area)
        return;
    m_area = area;
    m_options = options;
    m_travelled = 0;
    m_lastValue = area->verticalScrollBar()->value();
    m_connection = connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &BarScrollFollower::scrolled);
}

void BarScrollFollower::stop()
{
    // Only the connection is dropped: the area may be on its way out with its screen.
    disconnect(m_connection);
    m_area = nullptr;
    m_restTimer.stop();
}

void BarScrollFollower::ignoreScrollingDuring(const std::function<void()> &change)
{
    const bool wasIgnoring = std::exchange(m_ignoring, true);
    change();
    m_ignoring = wasIgnoring;
    // Reread so the change's own scrolling is not counted as a step later.
    if (m_area)
        m_lastValue = m_area->verticalScrollBar()->value();
}

void BarScrollFollower::scrolled(int value)
{
    const QScrollBar *bar = m_area ? m_area->verticalScrollBar() : nullptr;
    if (!bar || m_ignoring)
        return;
    // The sign is flipped as needed so a positive step is always in the collapsing direction.
    const int step = m_options.collapsesOnScrollDown ? value - m_lastValue : m_lastValue - value;
    m_lastValue = value;
    m_restTimer.start();
    const bool atStart = m_options.collapsesOnScrollDown ? value <= bar->minimum() : value >= bar->maximum();
    if (atStart) {
        m_travelled = 0;
        Q_EMIT reachedStart();
        return;
    }
    if (step < 0) {
        m_travelled = 0;
        Q_EMIT moved(step * m_options.speedFactor);
        return;
    }
    // Example: delay 20, travelled 15, step 10 gives before 0 and after 5, so moved(5 *
    // speedFactor).
    const int before = std::max(0, m_travelled - m_options.delay);
    m_travelled += step;
    const int after = std::max(0, m_travelled - m_options.delay);
    if (after > before)
        Q_EMIT moved((after - before) * m_options.speedFactor);
}

} // namespace platform
