#include "app/drawer/PVDefaultAnimationController.h"

#include "platform/ui/Animator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerContextTransitioning.h"

namespace {

// A screen's view that sits in some container; nullptr when it is not placed.
QWidget *placedView(platform::ViewController *screen)
{
    return screen && screen->isViewLoaded() && screen->view()->parentWidget() ? screen->view() : nullptr;
}

} // namespace

void PVDefaultAnimationController::animateTransition(
    const std::shared_ptr<platform::ViewControllerContextTransitioning> &context)
{
    using Key = platform::ViewControllerContextTransitioning::Key;
    auto complete = [context](bool finished) { context->completeTransition(finished); };
    QWidget *oldView = placedView(context->viewControllerForKey(Key::From));
    QWidget *newView = placedView(context->viewControllerForKey(Key::To));
    if (oldView && newView) {
        platform::Animator::crossDissolve(oldView, newView, _duration, complete);
    } else if (newView) {
        platform::Animator::fade(
            newView, 0.0, 1.0, platform::AnimationOptions{_duration, 0.0, platform::AnimationCurve::EaseOut}, complete);
    } else {
        // Nothing on screen to animate (the slot's container is not deployed): keep the timing.
        platform::Animator::animate(
            nullptr, platform::AnimationOptions{_duration}, [](double) {}, complete);
    }
}
