#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A drag: begins once the touch has moved more than minimumDistance from where it went down,
// then reports every move, and ends on release. A view inside the recogniser's view that moves its
// own content with the drag takes it instead, as a nested scroller would: a scroll area that can
// scroll along the drag's main direction, or a view that takes drags in every direction.
class PanGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT

public:
    using GestureRecognizer::GestureRecognizer;

    // From where the touch went down to where it is now.
    QPointF translation() const;
    // Points per second over the latest tenth of a second; 0 when the touch has rested longer.
    QPointF velocity() const;

    double minimumDistance() const { return m_minimumDistance; }
    void setMinimumDistance(double distance) { m_minimumDistance = distance; }

    // Marks a view that moves its content with a drag in any direction (a map): every drag that
    // starts on it is its own, and no pan around it begins.
    static void setTakesEveryDrag(QWidget *view);

protected:
    void touchesMoved(const TouchSample &sample) override;
    void touchesEnded(const TouchSample &sample) override;

private:
    bool innerViewTakesDrag() const;

    double m_minimumDistance = 10.0;
};

} // namespace platform
