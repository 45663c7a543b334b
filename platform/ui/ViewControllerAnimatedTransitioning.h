#pragma once

#include <memory>

namespace platform {

class ViewControllerContextTransitioning;

// Animates the replacement of one screen by another inside a container.
class ViewControllerAnimatedTransitioning
{
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(const ViewControllerContextTransitioning &context) const = 0;
    // Must end with the context's completeTransition. The context stays alive until then.
    virtual void animateTransition(const std::shared_ptr<ViewControllerContextTransitioning> &context) = 0;
};

} // namespace platform
