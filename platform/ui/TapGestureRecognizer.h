#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A single tap: recognised on release when the touch stayed within allowableMovement. A tap on a
// button is left to the button.
class TapGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT

public:
    using GestureRecognizer::GestureRecognizer;

    double allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(double distance) { m_allowableMovement = distance; }

protected:
    void touchesMoved(const TouchSample &sample) override;
    void touchesEnded(const TouchSample &sample) override;

private:
    bool movedTooFar() const;

    double m_allowableMovement = 10.0;
};

} // namespace platform
