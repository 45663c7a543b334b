/*
 * Sends left-button mouse events through Qt's event dispatch, with timestamps the caller chooses.
 * press picks the receiver, which is the child under the point or else the surface. Every later
 * move and the release go to that receiver, mapped from surface coordinates through global ones,
 * and release then drops it. drag is built from press, move and release. slowDrag, flick and tap
 * start 1000 ms after m_clock, the latest timestamp sent, so each gesture begins after the one
 * before it.
 */
#include "GestureDriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

void GestureDriver::send(QEvent::Type type, QPointF position, qint64 milliseconds, Qt::MouseButtons buttons)
{
    // Before a press, after a release, or once either widget has been destroyed, the event is
    // dropped.
    if (!m_surface || !m_receiver)
        return;
    const QPointF global = m_surface->mapToGlobal(position);
    const QPointF local = m_receiver->mapFromGlobal(global);
    // The event's button is the one that changed: none for a move, left for a press or release.
    // buttons is the state after the event: left while held, none after the release.
    QMouseEvent event(type, local, m_receiver->window()->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    event.setTimestamp(quint64(milliseconds));
    QApplication::sendEvent(m_receiver, &event);
    m_clock = std::max(m_clock, milliseconds);
}

void GestureDriver::press(QPointF position, qint64 milliseconds)
{
    if (!m_surface)
        return;
    // childAt takes surface coordinates and gives null over bare surface, which then receives the
    // events itself.
    QWidget *under = m_surface->childAt(position.toPoint());
    m_receiver = under ? under : m_surface.data();
    send(QEvent::MouseButtonPress, position, milliseconds, Qt::LeftButton);
}

void GestureDriver::move(QPointF position, qint64 milliseconds)
{
    send(QEvent::MouseMove, position, milliseconds, Qt::LeftButton);
}

void GestureDriver::release(QPointF position, qint64 milliseconds)
{
    send(QEvent::MouseButtonRelease, position, milliseconds, Qt::NoButton);
    m_receiver = nullptr;
}

void GestureDriver::drag(const QList<TimedPoint> &points)
{
    if (points.isEmpty())
        return;
    press(points.first().position, points.first().milliseconds);
    // Only the inner points become moves: with four points, indices 1 and 2. With a single point,
    // the press and release both happen there.
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        move(points[i].position, points[i].milliseconds);
    release(points.last().position, points.last().milliseconds);
}

void GestureDriver::slowDrag(QPointF start, double dx)
{
    const qint64 t = m_clock + 1000;
    const QPointF end = start + QPointF(dx, 0);
    // Example: start (100,50), dx 200, m_clock 1000. The press is at t 2000 and (300,50) is
    // reached at 2800. The point then rests until the release at 3200, so no speed is left.
    drag({{start, t}, {start + QPointF(dx / 2, 0), t + 400}, {end, t + 800}, {end, t + 1200}});
}

void GestureDriver::flick(QPointF start, double dx, double speed)
{
    const qint64 t = m_clock + 1000;
    const QPointF end = start + QPointF(dx, 0);
    // The last 100 ms cover speed / 10 points in the direction of dx; the rest of the way is slow.
    const QPointF lastStretch = end - QPointF(std::abs(speed) / 10.0 * (dx < 0 ? -1 : 1), 0);
    // Example: speed 1000, dx 200 from x 100. x 200 is reached at t+500 and x 300 at t+600, so the
    // last 100 points take 100 ms. The release comes at the same place and time, with no rest.
    drag({{start, t}, {lastStretch, t + 500}, {end, t + 600}, {end, t + 600}});
}

void GestureDriver::tap(QPointF position)
{
    const qint64 t = m_clock + 1000;
    press(position, t);
    release(position, t + 50);
}
