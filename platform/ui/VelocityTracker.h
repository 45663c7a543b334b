#pragma once

#include <QList>
#include <QPointF>

class QPointerEvent;

namespace platform {

// One point of a touch sequence, in global coordinates, with the event's time in milliseconds.
struct TouchSample
{
    QPointF globalPosition;
    qint64 timestamp = 0;

    // The first point of a mouse or touch event.
    static TouchSample of(const QPointerEvent &event);
};

// Keeps the latest points of a moving touch and tells its speed over the last tenth of a second.
class VelocityTracker
{
public:
    void reset() { m_recent.clear(); }
    void add(const TouchSample &sample);

    bool isEmpty() const { return m_recent.isEmpty(); }
    const TouchSample &last() const { return m_recent.last(); }
    // Points per second; 0 when the touch has rested for longer than a tenth of a second.
    QPointF velocity() const;

private:
    QList<TouchSample> m_recent;
};

} // namespace platform
