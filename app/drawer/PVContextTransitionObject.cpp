/*
 * Stores the participants of one drawer child swap and answers the context's queries from them.
 * Both screens' frames are the container's whole rect. completeTransition runs the stored
 * completion.
 */
#include "app/drawer/PVContextTransitionObject.h"

#include "app/drawer/PVRevealViewController.h"

#include <QWidget>

PVContextTransitionObject::PVContextTransitionObject(PVRevealViewController *revealController, QWidget *containerView,
                                                     platform::ViewController *fromVC, platform::ViewController *toVC,
                                                     std::function<void()> completion)
    : _revealVC(revealController)
    , _view(containerView)
    , _fromVC(fromVC)
    , _toVC(toVC)
    , _completion(std::move(completion))
{
}

platform::ViewController *PVContextTransitionObject::viewControllerForKey(Key key) const
{
    switch (key) {
    case Key::From:
        return _fromVC;
    case Key::To:
        return _toVC;
    }
    // Reached only for a value outside the enum's named keys.
    return nullptr;
}

QRect PVContextTransitionObject::initialFrameForViewController(const platform::ViewController *) const
{
    // _view is a QPointer, so a deleted container gives an empty rect instead of a dangling read.
    return _view ? _view->rect() : QRect();
}

QRect PVContextTransitionObject::finalFrameForViewController(const platform::ViewController *) const
{
    return _view ? _view->rect() : QRect();
}

void PVContextTransitionObject::completeTransition(bool didComplete)
{
    // The outcome is ignored: the completion runs whether or not the animation finished.
    Q_UNUSED(didComplete)
    // Exactly once, even if an animation controller reports twice.
    if (auto completion = std::exchange(_completion, nullptr))
        completion();
}
