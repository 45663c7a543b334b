/*
 * Declares the transition context for a drawer child swap: always animated, never interactive,
 * never cancelled, and with no presentation style or transform. The interactive controls do
 * nothing, and views are reached only through the screens.
 */
#pragma once

#include "platform/ui/ViewControllerContextTransitioning.h"

#include <QPointer>
#include <QWidget>
#include <functional>

// A forward declaration is enough, because only a QPointer to it is stored.
class PVRevealViewController;

// The context of one child replacement in the drawer container: the view it happens in, the old
// and the new screen, and the completion that completeTransition runs.
class PVContextTransitionObject : public platform::ViewControllerContextTransitioning
{
public:
    PVContextTransitionObject(PVRevealViewController *revealController, QWidget *containerView,
                              platform::ViewController *fromVC, platform::ViewController *toVC,
                              std::function<void()> completion);

    QWidget *containerView() const override { return _view; }
    bool isAnimated() const override { return true; }
    bool isInteractive() const override { return false; }
    bool transitionWasCancelled() const override { return false; }
    int presentationStyle() const override { return noPresentationStyle; }
    QTransform targetTransform() const override { return {}; }
    platform::ViewController *viewControllerForKey(Key key) const override;
    // Always nullptr, so an animator has to go through viewControllerForKey and the screens' own
    // views.
    QWidget *viewForKey(Key) const override { return nullptr; }
    QRect initialFrameForViewController(const platform::ViewController *) const override;
    QRect finalFrameForViewController(const platform::ViewController *) const override;
    void updateInteractiveTransition(double) override { }
    void finishInteractiveTransition() override { }
    void cancelInteractiveTransition() override { }
    void pauseInteractiveTransition() override { }
    void completeTransition(bool didComplete) override;

private:
    // Every participant is held through QPointer, which becomes null when its object is deleted
    // during the transition.
    QPointer<PVRevealViewController> _revealVC;
    QPointer<QWidget> _view;
    QPointer<platform::ViewController> _fromVC;
    QPointer<platform::ViewController> _toVC;
    // Cleared on first completion.
    std::function<void()> _completion;
};
