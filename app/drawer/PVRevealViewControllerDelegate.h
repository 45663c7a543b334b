/*
 * Declares the observer interface that the drawer container calls for position changes, gesture
 * permission and simultaneity, pan progress and child screen additions. Each method has an inline
 * default, so a subclass overrides only the callbacks it needs. The pan callbacks come in two
 * layers: the default OverProgress form drops the overdraw value and forwards to the
 * three-argument form. A subclass that overrides the outer form therefore stops the inner one from
 * being reached. The class holds no state, and its virtual destructor makes deleting it through a
 * base pointer defined.
 */
#pragma once

#include "app/drawer/RevealPosition.h"

#include <memory>

namespace platform {
class GestureRecognizer;
class ViewController;
class ViewControllerAnimatedTransitioning;
} // namespace platform

class PVRevealViewController;

// Hears of the drawer container's moves, drags and screen replacements. Every callback is
// optional: the defaults do nothing, allow what the container would do alone, and hand the
// drag metrics with the overdraw progress on to the shorter form.
class PVRevealViewControllerDelegate
{
public:
    virtual ~PVRevealViewControllerDelegate() = default;

    // Will, Animate and Did bracket a move, and each receives the target position.
    virtual void revealControllerWillMoveToPosition(PVRevealViewController *, RevealPosition) { }
    virtual void revealControllerAnimateToPosition(PVRevealViewController *, RevealPosition) { }
    virtual void revealControllerDidMoveToPosition(PVRevealViewController *, RevealPosition) { }

    // Pan and tap default to allowed, and running at the same time as other recognizers defaults
    // to refused, so the drawer's gestures run alone unless a delegate says otherwise.
    virtual bool revealControllerPanGestureShouldBegin(PVRevealViewController *) { return true; }
    virtual bool revealControllerTapGestureShouldBegin(PVRevealViewController *) { return true; }
    virtual bool revealControllerPanGestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        PVRevealViewController *, platform::GestureRecognizer *)
    {
        return false;
    }
    virtual bool revealControllerTapGestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        PVRevealViewController *, platform::GestureRecognizer *)
    {
        return false;
    }

    virtual void revealControllerPanGestureBegan(PVRevealViewController *) { }
    // For example, a call with location 120, progress 0.5 and overProgress 0 reaches
    // revealControllerPanGestureBeganFromLocationProgress with only 120 and 0.5.
    virtual void revealControllerPanGestureBeganFromLocationProgressOverProgress(PVRevealViewController *controller,
                                                                                 double location, double progress,
                                                                                 double overProgress)
    {
        (void)overProgress;
        revealControllerPanGestureBeganFromLocationProgress(controller, location, progress);
    }
    virtual void revealControllerPanGestureBeganFromLocationProgress(PVRevealViewController *, double, double) { }
    virtual void revealControllerPanGestureMovedToLocationProgressOverProgress(PVRevealViewController *controller,
                                                                               double location, double progress,
                                                                               double overProgress)
    {
        (void)overProgress;
        revealControllerPanGestureMovedToLocationProgress(controller, location, progress);
    }
    virtual void revealControllerPanGestureMovedToLocationProgress(PVRevealViewController *, double, double) { }
    virtual void revealControllerPanGestureEndedToLocationProgressOverProgress(PVRevealViewController *controller,
                                                                               double location, double progress,
                                                                               double overProgress)
    {
        (void)overProgress;
        revealControllerPanGestureEndedToLocationProgress(controller, location, progress);
    }
    virtual void revealControllerPanGestureEndedToLocationProgress(PVRevealViewController *, double, double) { }
    // The metric-free Began and Ended hooks stand apart: no default here calls them or is called
    // by them.
    virtual void revealControllerPanGestureEnded(PVRevealViewController *) { }

    // The ChildOperation names the slot that receives the screen, and the trailing bool is passed
    // on unnamed.
    virtual void revealControllerWillAddViewController(PVRevealViewController *, platform::ViewController *,
                                                       ChildOperation, bool)
    {
    }
    virtual void revealControllerDidAddViewController(PVRevealViewController *, platform::ViewController *,
                                                      ChildOperation, bool)
    {
    }
    // None gives the default cross-dissolve.
    virtual std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
    revealControllerAnimationControllerForOperation(PVRevealViewController *, ChildOperation,
                                                    platform::ViewController *, platform::ViewController *)
    {
        return nullptr;
    }
};
