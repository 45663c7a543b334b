#pragma once

#include "platform/ui/ViewControllerAnimatedTransitioning.h"

// The drawer's child replacement: the old screen's view cross-dissolves into the new one's; a
// screen that replaces nothing fades in.
class PVDefaultAnimationController : public platform::ViewControllerAnimatedTransitioning
{
public:
    explicit PVDefaultAnimationController(double duration)
        : _duration(duration)
    {
    }

    double transitionDuration(const platform::ViewControllerContextTransitioning &) const override { return _duration; }
    void animateTransition(const std::shared_ptr<platform::ViewControllerContextTransitioning> &context) override;

private:
    double _duration;
};
