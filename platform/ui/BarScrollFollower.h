#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QAbstractScrollArea;

namespace platform {

struct ScrollFollowOptions
{
    // Points scrolled in the collapsing direction before the bar starts to move.
    int delay = 0;
    // Points the bar moves per point scrolled.
    double speedFactor = 1.0;
    // True: the bar collapses while the content moves up (scrolling towards the end).
    bool collapsesOnScrollDown = true;
};

// Turns the scrolling of one area into moves of a bar: how far it should collapse (positive) or
// come back (negative). Scrolling the other way brings the bar back at once and starts the delay
// over; reaching the start of the content shows it whole.
class BarScrollFollower : public QObject
{
    Q_OBJECT

public:
    explicit BarScrollFollower(QObject *parent = nullptr);

    // Follows one area at a time; following another replaces it.
    void follow(QAbstractScrollArea *area, const ScrollFollowOptions &options);
    void stop();
    // Runs a change that may move the area (the bar resizing it, say) without reporting a move;
    // the position after it is the new starting point.
    void ignoreScrollingDuring(const std::function<void()> &change);

Q_SIGNALS:
    void moved(double collapseBy);
    void reachedStart();
    // The scrolling has rested for a moment: a bar left half way can settle.
    void rested();

private:
    void scrolled(int value);

    QPointer<QAbstractScrollArea> m_area;
    QMetaObject::Connection m_connection;
    ScrollFollowOptions m_options;
    int m_lastValue = 0;
    int m_travelled = 0; // in the collapsing direction since the bar last came back
    bool m_ignoring = false;
    QTimer m_restTimer;
};

} // namespace platform
