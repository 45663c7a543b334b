#include "app/drawer/PVRevealViewControllerPanGestureRecognizer.h"

#include <cmath>

namespace {
constexpr double decisionDistance = 5.0;
} // namespace

void PVRevealViewControllerPanGestureRecognizer::touchesBegan(const platform::TouchSample &sample)
{
    PanGestureRecognizer::touchesBegan(sample);
    _beginPoint = locationInView();
    _dragging = false;
}

void PVRevealViewControllerPanGestureRecognizer::touchesMoved(const platform::TouchSample &sample)
{
    // Decided before the base pan may begin, so that a vertical touch never begins at all.
    if (!_dragging && state() != State::Failed) {
        const QPointF point = locationInView();
        if (std::abs(point.x() - _beginPoint.x()) > decisionDistance) {
            _dragging = true;
        } else if (std::abs(point.y() - _beginPoint.y()) > decisionDistance) {
            setState(State::Failed);
            return;
        }
    }
    PanGestureRecognizer::touchesMoved(sample);
}
