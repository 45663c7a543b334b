#pragma once

#include <QRect>
#include <QTransform>

class QWidget;

namespace platform {

class ViewController;

// What an animation controller learns about a screen replacement and how it reports its end.
class ViewControllerContextTransitioning
{
public:
    enum class Key { From, To };
    static constexpr int noPresentationStyle = -1;

    virtual ~ViewControllerContextTransitioning() = default;
    virtual QWidget *containerView() const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool isInteractive() const = 0;
    virtual bool transitionWasCancelled() const = 0;
    virtual int presentationStyle() const = 0;
    virtual QTransform targetTransform() const = 0;
    virtual ViewController *viewControllerForKey(Key key) const = 0;
    virtual QWidget *viewForKey(Key key) const = 0;
    virtual QRect initialFrameForViewController(const ViewController *screen) const = 0;
    virtual QRect finalFrameForViewController(const ViewController *screen) const = 0;
    virtual void updateInteractiveTransition(double percentComplete) = 0;
    virtual void finishInteractiveTransition() = 0;
    virtual void cancelInteractiveTransition() = 0;
    virtual void pauseInteractiveTransition() = 0;
    // The animation controller calls this exactly once, when its animation is over.
    virtual void completeTransition(bool didComplete) = 0;
};

} // namespace platform
