#pragma once

#include <QEvent>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// A finger (the left mouse button) driven by a test through the real event path, with the
// timestamps the test chooses, so drags have an exact speed. Points are in the coordinates of the
// widget given to press; the events go to the widget under that point, which keeps them until the
// release, as a real press does.
class GestureDriver
{
public:
    struct TimedPoint
    {
        QPointF position;
        qint64 milliseconds;
    };

    explicit GestureDriver(QWidget *surface)
        : m_surface(surface)
    {
    }

    void press(QPointF position, qint64 milliseconds);
    void move(QPointF position, qint64 milliseconds);
    void release(QPointF position, qint64 milliseconds);

    // Press at the first point, move through the others, release at the last.
    void drag(const QList<TimedPoint> &points);
    // A slow horizontal drag by dx that rests before the release (no speed left).
    void slowDrag(QPointF start, double dx);
    // A drag by dx whose last tenth of a second runs at the given speed (points per second, in the
    // direction of dx).
    void flick(QPointF start, double dx, double speed);
    void tap(QPointF position);

    QWidget *receiver() const { return m_receiver; }

private:
    void send(QEvent::Type type, QPointF position, qint64 milliseconds, Qt::MouseButtons buttons);

    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_receiver;
    qint64 m_clock = 1000;
};
