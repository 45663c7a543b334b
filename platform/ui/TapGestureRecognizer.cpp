/*
 * Decides a tap from the distance between the first and latest touch samples. Moving beyond
 * allowableMovement fails the gesture while it is still possible; on release it ends only if that
 * distance held and the touched view is not a button.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/GestureEventRouter.h"

#include <QAbstractButton>
#include <QLineF>

namespace platform {

bool TapGestureRecognizer::movedTooFar() const
{
    // Straight-line distance only, so a touch that wanders and comes back still counts: 6 and 8
    // pixels off gives 10, which is not more than the default.
    return QLineF(firstSample().globalPosition, lastSample().globalPosition).length() > m_allowableMovement;
}

void TapGestureRecognizer::touchesMoved(const TouchSample &sample)
{
    Q_UNUSED(sample)
    if (state() == State::Possible && movedTooFar())
        setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSample &sample)
{
    Q_UNUSED(sample)
    if (state() != State::Possible)
        return;
    if (movedTooFar() || qobject_cast<QAbstractButton *>(GestureEventRouter::instance().touchedView()))
        setState(State::Failed);
    else
        begin(State::Ended);
}

} // namespace platform
