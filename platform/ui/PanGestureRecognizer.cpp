/*
 * Turns touch samples into a pan. The gesture stays Possible until the touch has moved more than
 * minimumDistance; it then fails if a view under the touch takes the drag, or else begins and
 * reports Changed on each later move until release. translation and velocity read the base
 * recognizer's samples and are zero outside tracking.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/GestureEventRouter.h"

#include <QAbstractScrollArea>
#include <QLineF>
#include <QScrollBar>

namespace platform {

namespace {
// A dynamic property, so any widget can be marked without subclassing.
constexpr char takesEveryDrag[] = "takesEveryDrag";
} // namespace

void PanGestureRecognizer::setTakesEveryDrag(QWidget *view)
{
    view->setProperty(takesEveryDrag, true);
}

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
    return recentVelocity();
}

bool PanGestureRecognizer::innerViewTakesDrag() const
{
    const QPointF moved = translation();
    // Moved (12, -5) counts as horizontal because 12 > 5; equal sizes count as vertical.
    const bool horizontal = std::abs(moved.x()) > std::abs(moved.y());
    // Walks from the touched widget up to the recogniser's view, which is not itself checked.
    for (QWidget *widget = GestureEventRouter::instance().touchedView(); widget && widget != view();
         widget = widget->parentWidget()) {
        if (widget->property(takesEveryDrag).toBool())
            return true;
        if (const auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
            const QScrollBar *bar = horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
            // Any range at all counts, even when the area already sits at the end the drag moves
            // toward.
            if (bar->maximum() > bar->minimum())
                return true;
        }
    }
    return false;
}

void PanGestureRecognizer::touchesMoved(const TouchSample &sample)
{
    Q_UNUSED(sample)
    if (state() == State::Possible) {
        // The test uses <=, so a move of exactly 10 points does not start the pan yet.
        if (QLineF(firstSample().globalPosition, lastSample().globalPosition).length() <= m_minimumDistance)
            return;
        if (innerViewTakesDrag())
            setState(State::Failed);
        else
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
