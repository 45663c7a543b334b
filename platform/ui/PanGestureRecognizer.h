#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A drag: begins once the touch has moved more than minimumDistance from where it went down,
// then reports every move, and ends on release. A scroll area inside the view that can scroll
// along the drag's main direction takes the drag instead, as a nested scroller would.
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

protected:
    void touchesMoved(const TouchSample &sample) override;
    void touchesEnded(const TouchSample &sample) override;

private:
    bool innerScrollAreaTakesDrag() const;

    double m_minimumDistance = 10.0;
};

} // namespace platform
