/*
 * Hosts three child screens, rear, front and right, inside a PVRevealView and moves the front
 * screen between RevealPosition values, from a call, a tap or a finger drag. Before the view
 * loads, calls only record state; afterwards they become steps on _animationQueue, which runs them
 * oldest first, and each step must end in _dequeue for the next one to start.
 * _setFrontViewPosition works out, for each side, whether its screen arrives or leaves, then
 * animates the views from their current frames to the new layout and finishes the deployments at
 * the end. Screen swaps go through _performTransitionOperation, which may use an animation
 * controller from the delegate. A drag keeps the queue blocked from Began to Ended, and on release
 * picks a target from velocity or distance, mirrored for the right side. The delegate is told of
 * every move, swap and drag stage.
 */
#include "app/drawer/PVRevealViewController.h"

#include "app/AppDelegate.h"
#include "app/bars/BackgroundLayer.h"
#include "app/drawer/PVContextTransitionObject.h"
#include "app/drawer/PVDefaultAnimationController.h"
#include "app/drawer/PVRevealView.h"
#include "app/drawer/PVRevealViewControllerDelegate.h"
#include "app/drawer/PVRevealViewControllerPanGestureRecognizer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QPushButton>
#include <cmath>

using platform::ViewController;

namespace {

// True while the front sits anywhere from rightRevealedFully to rearRevealedFully, the enum's
// order, so its screen must be in the container; beyond either end it is removed.
bool frontInPlace(RevealPosition position)
{
    return position >= RevealPosition::rightRevealedFully && position <= RevealPosition::rearRevealedFully;
}

// Reflects a position across the middle of the enum's range, turning a rear-side target into the
// matching right-side one; rearRevealedFrontRemoved maps to the zero value.
RevealPosition mirrored(RevealPosition position)
{
    return RevealPosition(qint64(RevealPosition::rearRevealedFrontRemoved) - qint64(position));
}

// The darkening over the front screen while the drawer is open; all of it is one button.
QWidget *makeFrontOverlay(QWidget *frontScreenView, PVRevealViewController *container)
{
    // The overlay is a child of the front screen's own view, so it moves with that view and is
    // deleted with it while attached.
    auto *overlay = new QWidget(frontScreenView);
    overlay->setGeometry(frontScreenView->rect());
    overlay->setAutoFillBackground(true);
    QPalette palette = overlay->palette();
    // 10% black over the front screen.
    palette.setColor(QPalette::Window, QColor::fromRgbF(0, 0, 0, 0.1f));
    overlay->setPalette(palette);
    auto *button = new QPushButton(overlay);
    button->setGeometry(overlay->rect());
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The button is invisible and covers the whole overlay, so any click on the dimmed front lands
    // on it.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // The dimmed front is the open drawer's way out, by a tap or by the keys that go back one screen.
    const auto close = [container] { container->revealToggleAnimated(true); };
    // The overlay is shown only while the front is past closed on the rear side, so the toggle
    // there always closes the drawer.
    QObject::connect(button, &QPushButton::clicked, container, close);
    QObject::connect(platform::OverlayKeys::backKeys(overlay), &platform::OverlayKeys::pressed, container, close);
    return overlay;
}

// Where the container's three views stand, to animate from one layout to the next.
struct Frames
{
    // Guarded pointers, so a view destroyed mid-animation is skipped instead of being moved.
    QPointer<QWidget> front, rear, right;
    QRect frontFrame, rearFrame, rightFrame;

    static Frames of(const PVRevealView *view)
    {
        // A view that does not exist yet records an empty rectangle.
        Frames frames{view->frontView(), view->rearView(), view->rightView(), {}, {}, {}};
        frames.frontFrame = frames.front ? frames.front->geometry() : QRect();
        frames.rearFrame = frames.rear ? frames.rear->geometry() : QRect();
        frames.rightFrame = frames.right ? frames.right->geometry() : QRect();
        return frames;
    }
};

void placeBetween(const Frames &from, const Frames &to, double progress)
{
    // Sets a view's frame partway from a to b and stretches its direct children to fill it, so the
    // screen inside each container follows the container on every frame.
    auto place = [progress](QWidget *view, const QRect &a, const QRect &b) {
        if (!view)
            return;
        view->setGeometry(platform::Animator::interpolate(a, b, progress));
        for (QWidget *child : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(view->rect());
    };
    place(to.front, from.frontFrame, to.frontFrame);
    // A side view that did not exist at the start has no meaningful start frame, so it stays at
    // its end frame instead of sliding in from an empty rectangle.
    place(to.rear, from.rear ? from.rearFrame : to.rearFrame, to.rearFrame);
    place(to.right, from.right ? from.rightFrame : to.rightFrame, to.rightFrame);
    // Repaints the container, which draws the background and front shadow behind the moving views.
    if (to.front && to.front->parentWidget())
        to.front->parentWidget()->update();
}

} // namespace

// Starts with no screens; _performTransitionOperation with null leaves each slot empty.
PVRevealViewController::PVRevealViewController(QObject *parent)
    : PVRevealViewController(nullptr, nullptr, parent)
{
}

PVRevealViewController::PVRevealViewController(ViewController *rearViewController, ViewController *frontViewController,
                                               QObject *parent)
    : ViewController(parent)
{
    // Defaults come first, since the transitions below ask delegate() and read the positions.
    _initDefaultProperties();
    // Not animated and not queued: there is no view yet, and with an empty queue the _dequeue at
    // the end of each transition does nothing.
    _performTransitionOperation(ChildOperation::replaceRear, rearViewController, false);
    _performTransitionOperation(ChildOperation::replaceFront, frontViewController, false);
}

PVRevealViewController *PVRevealViewController::fromStoryboard()
{
    auto *container = new PVRevealViewController;
    // Tells loadStoryboardControllers to fetch the rear and front screens by segue when the view
    // loads.
    container->_fromStoryboard = true;
    // A drag let go beyond the menu's width was meant to open it: it stays open.
    container->_bounceBackOnOverdraw = false;
    return container;
}

PVRevealViewController::~PVRevealViewController()
{
    // A taken-away overlay has no parent widget: it is ours alone.
    if (_frontOverlayView && !_frontOverlayView->parentWidget())
        delete _frontOverlayView.data();
}

void PVRevealViewController::_initDefaultProperties()
{
    _frontViewPosition = RevealPosition::closed;
    _rearViewPosition = RevealPosition::closed;
    _rightViewPosition = RevealPosition::closed;
    // Reveal widths, overdraws and displacements in pixels; a negative reveal width is read as
    // counted back from the view's width (see _getRevealWidth).
    _rearViewRevealWidth = 260.0;
    _rightViewRevealWidth = 260.0;
    _rearViewRevealOverdraw = 60.0;
    _rightViewRevealOverdraw = 60.0;
    _rearViewRevealDisplacement = 40.0;
    _rightViewRevealDisplacement = 40.0;
    // Zero means a drag may start anywhere, not only in an edge strip.
    _draggableBorderWidth = 0.0;
    _bounceBackOnOverdraw = true;
    _bounceBackOnLeftOverdraw = true;
    _stableDragOnOverdraw = false;
    _stableDragOnLeftOverdraw = false;
    _presentFrontViewHierarchically = false;
    _quickFlickVelocity = 250.0;
    _toggleAnimationDuration = 0.3;
    // 0 animates with a spring, 1 with an ease-out curve; see _setFrontViewPosition.
    _toggleAnimationType = 0;
    _springDampingRatio = 1.0;
    _replaceViewAnimationDuration = 0.25;
    _frontViewShadowRadius = 2.5;
    _frontViewShadowOffset = QSizeF(0.0, 2.5);
    _frontViewShadowOpacity = 1.0;
    _frontViewShadowColor = Qt::black;
    _clipsViewsToBounds = false;
    _animationQueue.clear();
    // The view takes mouse events until viewDidAppear records otherwise; _restoreUserInteraction
    // returns to this value after a drag.
    _userInteractionStore = true;
}

// ---- Public operations

void PVRevealViewController::replaceChild(ChildOperation operation, ViewController *screen, bool animated)
{
    // Before the view loads there is nothing to animate and nothing to wait for, so the swap
    // happens at once and skips the queue.
    if (!isViewLoaded())
        _performTransitionOperation(operation, screen, false);
    else
        _dispatchTransitionOperation(operation, screen, animated);
}

void PVRevealViewController::pushFrontViewController(ViewController *screen, bool animated)
{
    // Without a view the push is a plain replacement of the front screen, with no slide out and
    // back.
    if (!isViewLoaded())
        _performTransitionOperation(ChildOperation::replaceFront, screen, false);
    else
        _dispatchPushFrontViewController(screen, animated);
}

void PVRevealViewController::setFrontViewPosition(RevealPosition position, bool animated)
{
    // The stored value is only a starting point: loadView reads _frontViewPosition and moves there
    // with no animation.
    if (!isViewLoaded()) {
        _frontViewPosition = position;
        _rearViewPosition = position;
        _rightViewPosition = position;
        return;
    }
    // Queued, so it waits for any running move, swap or drag to finish.
    _dispatchSetFrontViewPosition(position, animated);
}

void PVRevealViewController::revealToggleAnimated(bool animated)
{
    // Open past closed on the rear side closes; closed or right-open opens the rear side.
    Q_UNUSED(animated) // the toggle always animates
    setFrontViewPosition(
        _frontViewPosition > RevealPosition::closed ? RevealPosition::closed : RevealPosition::rearRevealed, true);
}

void PVRevealViewController::rightRevealToggleAnimated(bool animated)
{
    // Any position at or past closed, including an open rear, goes to rightRevealed; only a
    // right-open front returns to closed.
    setFrontViewPosition(_frontViewPosition >= RevealPosition::closed ? RevealPosition::rightRevealed
                                                                      : RevealPosition::closed,
                         animated);
}

platform::PanGestureRecognizer *PVRevealViewController::panGestureRecognizer()
{
    // Created on first request; loadView calls this once _contentView exists so the recognizer
    // gets attached.
    if (!_panGestureRecognizer) {
        _panGestureRecognizer = new PVRevealViewControllerPanGestureRecognizer(this);
        _panGestureRecognizer->setDelegate(this);
        connect(_panGestureRecognizer, &platform::GestureRecognizer::actionTriggered, this,
                &PVRevealViewController::_handleRevealGesture);
        // On the whole container: a drag anywhere, on any screen in front or on the open menu, moves
        // the front; a screen attaching it to a view of its own would take it from all the others.
        if (_contentView)
            _panGestureRecognizer->attachTo(_contentView);
    }
    // Delegate calls come back through gestureRecognizerShouldBegin and
    // gestureRecognizerShouldRecognizeSimultaneously.
    return _panGestureRecognizer;
}

platform::TapGestureRecognizer *PVRevealViewController::tapGestureRecognizer()
{
    if (!_tapGestureRecognizer) {
        // Same lazy creation as the pan recognizer; the tap fires _handleTapGesture.
        _tapGestureRecognizer = new platform::TapGestureRecognizer(this);
        _tapGestureRecognizer->setDelegate(this);
        connect(_tapGestureRecognizer, &platform::GestureRecognizer::actionTriggered, this,
                &PVRevealViewController::_handleTapGesture);
        // Only on the front: a tap on the open menu chooses a row.
        if (_contentView)
            _tapGestureRecognizer->attachTo(_contentView->frontView());
    }
    return _tapGestureRecognizer;
}

void PVRevealViewController::setFrontViewShadowRadius(double radius)
{
    _frontViewShadowRadius = radius;
    // The shadow setters store the value and then have an existing view reload its shadow; before
    // load the view picks the values up when it is made.
    if (_contentView)
        _contentView->reloadShadow();
}

void PVRevealViewController::setFrontViewShadowOffset(const QSizeF &offset)
{
    _frontViewShadowOffset = offset;
    if (_contentView)
        _contentView->reloadShadow();
}

void PVRevealViewController::setFrontViewShadowOpacity(double opacity)
{
    _frontViewShadowOpacity = opacity;
    if (_contentView)
        _contentView->reloadShadow();
}

void PVRevealViewController::setFrontViewShadowColor(const QColor &color)
{
    _frontViewShadowColor = color;
    if (_contentView)
        _contentView->reloadShadow();
}

PVRevealViewControllerDelegate *PVRevealViewController::delegate() const
{
    // When the delegate was given as a QObject, its QObject pointer is checked too, and a null one
    // makes this return null instead of the stored delegate.
    return _delegateIsObject && !_delegateObject ? nullptr : _delegate;
}

void PVRevealViewController::setDelegate(PVRevealViewControllerDelegate *delegate)
{
    _delegate = delegate;
    // A delegate that is not a QObject gives null here and is then returned as stored.
    _delegateObject = dynamic_cast<QObject *>(delegate);
    _delegateIsObject = _delegateObject != nullptr;
}

// ---- Side lookups

void PVRevealViewController::_getRevealWidth(double *revealWidth, double *revealOverdraw, int symmetry) const
{
    *revealWidth = symmetry < 0 ? _rightViewRevealWidth : _rearViewRevealWidth;
    *revealOverdraw = symmetry < 0 ? _rightViewRevealOverdraw : _rearViewRevealOverdraw;
    // Example: a width of -60 in a 400-pixel-wide view becomes 340; with no view the negative
    // value stays.
    if (*revealWidth < 0)
        *revealWidth += _contentView ? _contentView->width() : 0;
}

// A negative symmetry means the front is on the right-reveal side and selects the Left-named
// settings.
void PVRevealViewController::_getBounceBack(bool *bounceBack, bool *stableDrag, int symmetry) const
{
    *bounceBack = symmetry < 0 ? _bounceBackOnLeftOverdraw : _bounceBackOnOverdraw;
    *stableDrag = symmetry < 0 ? _stableDragOnLeftOverdraw : _stableDragOnOverdraw;
}

// Gesture targets are worked out as if for the rear side; on the other side they are mirrored into
// right-side positions.
RevealPosition PVRevealViewController::_getAdjustedFrontViewPosition(RevealPosition position, int symmetry)
{
    return symmetry < 0 ? mirrored(position) : position;
}

// ---- View

void PVRevealViewController::loadView()
{
    // Runs first so the rear and front screens exist before the initial move deploys them.
    loadStoryboardControllers();
    // The container starts at the full screen size.
    const QSize screen = platform::ScreenMetrics::screenSize().toSize();
    auto *view = new PVRevealView(QRect(QPoint(0, 0), screen), this);
    _contentView = view;
    setView(view);
    view->setGradient(BackgroundLayer::colorGradient());
    const RevealPosition initialPosition = _frontViewPosition;
    // Cleared so the first move starts from no recorded position on any side and deploys the
    // screens the stored position calls for.
    _frontViewPosition = RevealPosition::none;
    _rearViewPosition = RevealPosition::none;
    _rightViewPosition = RevealPosition::none;
    // Zero duration: the layout and deployments happen at once, outside the queue.
    _setFrontViewPosition(initialPosition, 0.0);
    // Made only now, so both recognizers can attach to the freshly created view.
    panGestureRecognizer();
    tapGestureRecognizer();
}

void PVRevealViewController::loadStoryboardControllers()
{
    // Only for a controller from fromStoryboard, and only once: after the rear screen is set,
    // later loads skip the segues.
    if (!_fromStoryboard || _rearViewController)
        return;
    performSegue(QStringLiteral("pv_rear"));
    performSegue(QStringLiteral("pv_front"));
}

void PVRevealViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Remembers whether the view took mouse events, since a drag switches them off and must
    // restore them afterwards.
    if (_contentView)
        _userInteractionStore = !_contentView->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void PVRevealViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // The front screen's size may have changed, so the overlay is refitted to it.
    layoutOverlay();
}

void PVRevealViewController::_layFrontOverlay(bool dimmed)
{
    // Whatever opened the drawer (the menu button, a drag, a call), the front is dimmed the same.
    if (!dimmed) {
        // A hidden overlay is detached instead of deleted, so it is reused on the next open; the
        // destructor frees it while detached.
        if (_frontOverlayView && _frontOverlayView->parentWidget()) {
            _frontOverlayView->hide();
            _frontOverlayView->setParent(nullptr);
        }
        return;
    }
    // With a missing rear or front screen there is no drawer to close, so nothing is dimmed.
    if (!_rearViewController || !_frontViewController)
        return;
    QWidget *frontScreenView = _frontViewController->view();
    if (!_frontOverlayView)
        _frontOverlayView = makeFrontOverlay(frontScreenView, this);
    // The front screen may have been replaced since the overlay was made; it follows the current
    // one.
    if (_frontOverlayView->parentWidget() != frontScreenView)
        _frontOverlayView->setParent(frontScreenView);
    layoutOverlay();
    _frontOverlayView->show();
    // Above the front screen's own widgets, so it catches every click on the dimmed area.
    _frontOverlayView->raise();
}

void PVRevealViewController::layoutOverlay()
{
    // Does not force the front screen's view to load just to size the overlay.
    if (!_frontOverlayView || !_frontViewController || !_frontViewController->isViewLoaded())
        return;
    _frontOverlayView->setGeometry(_frontViewController->view()->rect());
    // Stretches the covering button to the overlay's new size.
    for (QWidget *child : _frontOverlayView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(_frontOverlayView->rect());
}

platform::StatusBarStyle PVRevealViewController::preferredStatusBarStyle() const
{
    return platform::StatusBarStyle::LightContent;
}

ViewController *PVRevealViewController::childViewControllerForStatusBarStyle() const
{
    // With the app's always-light setting the container's own light style applies.
    if constexpr (AppDelegate::alwaysLightNavigationBar)
        return nullptr;
    // The status bar follows whichever screen is visible: the rear when opened on the rear side,
    // the right when opened on the right.
    if (_frontViewPosition > RevealPosition::closed)
        return _rearViewController;
    if (_frontViewPosition < RevealPosition::closed)
        return _rightViewController;
    return _frontViewController;
}

ViewController *PVRevealViewController::childViewControllerForStatusBarHidden() const
{
    // Hiding follows the same screen as the style.
    return childViewControllerForStatusBarStyle();
}

// ---- The queue

void PVRevealViewController::_enqueueBlock(Step operation)
{
    // Newest at the front, oldest at the back, so steps run in the order they were queued.
    _animationQueue.push_front(std::move(operation));
    // A size of one means the queue was idle, so the new step starts at once; otherwise it waits
    // for a _dequeue.
    if (_animationQueue.size() == 1) {
        // A copy: the operation may dequeue itself while it runs.
        const Step run = _animationQueue.back();
        run();
    }
}

void PVRevealViewController::_dequeue()
{
    if (_animationQueue.empty())
        return;
    // Removes the step that just finished, which is always the back one, then starts the next
    // oldest.
    _animationQueue.pop_back();
    if (!_animationQueue.empty()) {
        const Step run = _animationQueue.back();
        run();
    }
}

void PVRevealViewController::_dispatchSetFrontViewPosition(RevealPosition position, bool animated)
{
    // Zero duration makes _setFrontViewPosition lay out at once and dequeue straight away.
    const double duration = animated ? _toggleAnimationDuration : 0.0;
    QPointer<PVRevealViewController> self(this);
    // The guarded pointer lets a step left over after the controller is destroyed do nothing.
    _enqueueBlock([self, position, duration] {
        if (self)
            self->_setFrontViewPosition(position, duration);
    });
}

void PVRevealViewController::_dispatchPushFrontViewController(ViewController *screen, bool animated)
{
    QPointer<PVRevealViewController> self(this);
    QPointer<ViewController> pushed(screen);
    // An unanimated swap; _performTransitionOperation dequeues when it finishes, letting the
    // closing step run.
    auto replace = [self, pushed] {
        if (self)
            self->_performTransitionOperation(ChildOperation::replaceFront, pushed, false);
    };
    if (!animated) {
        _enqueueBlock(replace);
        return;
    }
    // Positions compared as integers to find the side of closed and the number of enum steps to
    // the pre-swap position.
    const qint64 current = qint64(_frontViewPosition);
    const qint64 closed = qint64(RevealPosition::closed);
    // Slide to the fullest position on the uncovered side, swap there, then close over the new screen.
    const RevealPosition pre = current < closed    ? RevealPosition::rightRevealedFully
                               : current == closed ? RevealPosition::closed
                                                   : RevealPosition::rearRevealedFully;
    // Example: from rearRevealed, next to rearRevealedFully in enum order, distance 1 gives 0.8 of
    // the toggle duration; from closed the distance is 0 and the first step takes no time.
    const qint64 distance = std::abs(current - qint64(pre));
    const double firstDuration = distance == 0   ? 0.0
                                 : distance == 1 ? 0.8 * _toggleAnimationDuration
                                                 : _toggleAnimationDuration;
    const double duration = _toggleAnimationDuration;
    // Three queued steps that run one after another, each dequeuing the next.
    _enqueueBlock([self, pre, firstDuration] {
        if (self)
            self->_setFrontViewPosition(pre, firstDuration);
    });
    _enqueueBlock(replace);
    _enqueueBlock([self, duration] {
        if (self)
            self->_setFrontViewPosition(RevealPosition::closed, duration);
    });
}

void PVRevealViewController::_dispatchTransitionOperation(ChildOperation operation, ViewController *screen,
                                                          bool animated)
{
    QPointer<PVRevealViewController> self(this);
    QPointer<ViewController> replacement(screen);
    // The replacement is guarded, so a screen destroyed while waiting is passed on as null.
    _enqueueBlock([self, operation, replacement, animated] {
        if (self)
            self->_performTransitionOperation(operation, replacement, animated);
    });
}

// ---- Moves

void PVRevealViewController::_setFrontViewPosition(RevealPosition newPosition, double duration)
{
    // The side deployments are computed before the front one, which may change newPosition through
    // its reference, clamping it to closed when the target side has no screen.
    const Step rearDeployment = _rearViewDeploymentForNewFrontViewPosition(newPosition);
    const Step rightDeployment = _rightViewDeploymentForNewFrontViewPosition(newPosition);
    const Step frontDeployment = _frontViewDeploymentForNewFrontViewPosition(newPosition);
    // Uses the possibly clamped position, so the front is dimmed only when the rear side really
    // opens.
    _layFrontOverlay(newPosition > RevealPosition::closed);

    QPointer<PVRevealViewController> self(this);
    // Runs once to compute the target layout; _frontViewPosition already holds the new position,
    // which the view's layout and the delegate read.
    auto animations = [self] {
        if (!self)
            return;
        self->setNeedsStatusBarAppearanceUpdate();
        if (self->_contentView)
            self->_contentView->layoutSubviews();
        if (PVRevealViewControllerDelegate *delegate = self->delegate())
            delegate->revealControllerAnimateToPosition(self, self->_frontViewPosition);
    };
    // Deployments finish only after the animation, so a leaving screen stays visible until the
    // views stop moving; the final _dequeue releases the queue.
    auto completion = [self, rearDeployment, rightDeployment, frontDeployment] {
        rearDeployment();
        rightDeployment();
        frontDeployment();
        if (self)
            self->_dequeue();
    };
    // Without a duration or a view, the layout and deployments happen at once.
    if (duration <= 0.0 || !_contentView) {
        animations();
        completion();
        return;
    }
    // Lay out for the new position, then travel there from where the views stand now.
    const Frames from = Frames::of(_contentView);
    // Lays out the end state, records it, then puts every view back at its start before animating.
    animations();
    const Frames to = Frames::of(_contentView);
    placeBetween(from, to, 0.0);
    platform::AnimationOptions options;
    if (_toggleAnimationType == 1) {
        options = platform::AnimationOptions{duration, 0.0, platform::AnimationCurve::EaseOut};
    } else {
        // The spring always lasts the toggle duration; the move's own duration sets its speed.
        options = platform::AnimationOptions{_toggleAnimationDuration, 0.0, platform::AnimationCurve::Spring,
                                             _springDampingRatio, 1.0 / duration};
    }
    // Each animation frame sets the views partway between the two recorded layouts; the completion
    // runs whether or not the animation finished.
    platform::Animator::animate(
        this, options, [from, to](double progress) { placeBetween(from, to, progress); },
        [completion](bool) { completion(); });
}

PVRevealViewController::Step PVRevealViewController::_frontViewDeploymentForNewFrontViewPosition(
    RevealPosition &position)
{
    // The position is changed for the caller too; a side without a screen cannot open, so its
    // target becomes closed.
    if ((position < RevealPosition::closed && !_rightViewController)
        || (position > RevealPosition::closed && !_rearViewController))
        position = RevealPosition::closed;
    const RevealPosition oldPosition = _frontViewPosition;
    // Delegate move calls come only for a real change, and the did-move call waits for the
    // deployment at the animation's end.
    const bool moved = position != oldPosition;
    if (moved) {
        if (PVRevealViewControllerDelegate *delegate = this->delegate())
            delegate->revealControllerWillMoveToPosition(this, position);
    }
    _frontViewPosition = position;
    // Example: from rearRevealed to rearRevealedFrontRemoved the front leaves the in-place range,
    // so its screen is undeployed when the move ends.
    const bool appear = frontInPlace(position) && !frontInPlace(oldPosition);
    const bool disappear = !frontInPlace(position) && frontInPlace(oldPosition);
    const Step deployment = _deploymentForViewController(
        _frontViewController, _contentView ? _contentView->frontView() : nullptr, appear, disappear);
    QPointer<PVRevealViewController> self(this);
    return [self, deployment, moved, position] {
        deployment();
        if (!moved || !self)
            return;
        if (PVRevealViewControllerDelegate *delegate = self->delegate())
            delegate->revealControllerDidMoveToPosition(self, position);
    };
}

PVRevealViewController::Step PVRevealViewController::_rearViewDeploymentForNewFrontViewPosition(RevealPosition position)
{
    // When presenting hierarchically the rear side is kept in place for every front position.
    RevealPosition rearPosition = _presentFrontViewHierarchically ? RevealPosition::rearRevealed : position;
    if (!_rearViewController && rearPosition > RevealPosition::closed)
        rearPosition = RevealPosition::closed;
    const RevealPosition oldPosition = _rearViewPosition;
    // none counts as not revealed, so the first move from loadView to an open position deploys the
    // rear screen.
    const bool appear = rearPosition > RevealPosition::closed
                        && (oldPosition <= RevealPosition::closed || oldPosition == RevealPosition::none);
    const bool disappear = rearPosition <= RevealPosition::closed && oldPosition > RevealPosition::closed
                           && oldPosition != RevealPosition::none;
    // The rear container is prepared before the screen's view is put into it below.
    if (appear && _contentView)
        _contentView->prepareRearViewForPosition(rearPosition);
    _rearViewPosition = rearPosition;
    const Step deployment = _deploymentForViewController(
        _rearViewController, _contentView ? _contentView->rearView() : nullptr, appear, disappear);
    QPointer<PVRevealViewController> self(this);
    // After the rear screen is undeployed, its container is unloaded too.
    return [self, deployment, disappear] {
        deployment();
        if (disappear && self && self->_contentView)
            self->_contentView->unloadRearView();
    };
}

PVRevealViewController::Step PVRevealViewController::_rightViewDeploymentForNewFrontViewPosition(
    RevealPosition position)
{
    RevealPosition rightPosition = position;
    if (!_rightViewController && rightPosition < RevealPosition::closed)
        rightPosition = RevealPosition::closed;
    // Right-side positions lie below closed, so appearing means crossing from closed or above to
    // below it.
    const RevealPosition oldPosition = _rightViewPosition; // none counts as closed or above
    const bool appear = oldPosition >= RevealPosition::closed && rightPosition < RevealPosition::closed;
    const bool disappear = rightPosition >= RevealPosition::closed && oldPosition < RevealPosition::closed;
    // The right container is prepared before the screen's view is put into it.
    if (appear && _contentView)
        _contentView->prepareRightViewForPosition(rightPosition);
    _rightViewPosition = rightPosition;
    const Step deployment = _deploymentForViewController(
        _rightViewController, _contentView ? _contentView->rightView() : nullptr, appear, disappear);
    QPointer<PVRevealViewController> self(this);
    return [self, deployment, disappear] {
        deployment();
        if (disappear && self && self->_contentView)
            self->_contentView->unloadRightView();
    };
}

PVRevealViewController::Step PVRevealViewController::_deploymentForViewController(ViewController *screen,
                                                                                  QWidget *container, bool appear,
                                                                                  bool disappear)
{
    if (appear)
        return _deployForViewController(screen, container);
    if (disappear)
        return _undeployForViewController(screen);
    // Neither arriving nor leaving: nothing to do at the end.
    return [] {};
}

PVRevealViewController::Step PVRevealViewController::_deployForViewController(ViewController *screen,
                                                                              QWidget *container)
{
    // Deploying happens at once, not in the returned step, so the arriving view is in place when
    // the animation starts.
    if (screen && container) {
        QWidget *view = screen->view();
        view->setParent(container);
        view->setGeometry(container->rect());
        view->show();
    }
    return [] {};
}

// Unlike deploying, the detaching is deferred to the returned step so the view stays on screen
// while it animates away.
PVRevealViewController::Step PVRevealViewController::_undeployForViewController(ViewController *screen)
{
    QPointer<ViewController> undeployed(screen);
    return [undeployed] {
        // Skips a screen that is gone, and does not force an unloaded view into existence just to
        // detach it.
        if (!undeployed || !undeployed->isViewLoaded())
            return;
        QWidget *view = undeployed->view();
        view->hide();
        // Unparented, not deleted: the screen keeps its view for a later deploy.
        view->setParent(nullptr);
    };
}

// ---- Replacements

ViewController *PVRevealViewController::slot(ChildOperation operation) const
{
    switch (operation) {
    case ChildOperation::replaceRear:
        return _rearViewController;
    case ChildOperation::replaceFront:
        return _frontViewController;
    case ChildOperation::replaceRight:
        return _rightViewController;
    }
    // Not reached for the three listed operations.
    return nullptr;
}

void PVRevealViewController::setSlot(ChildOperation operation, ViewController *screen)
{
    switch (operation) {
    case ChildOperation::replaceRear:
        _rearViewController = screen;
        break;
    case ChildOperation::replaceFront:
        _frontViewController = screen;
        break;
    case ChildOperation::replaceRight:
        _rightViewController = screen;
        break;
    }
}

void PVRevealViewController::_performTransitionOperation(ChildOperation operation, ViewController *screen,
                                                         bool animated)
{
    // The delegate hears of the swap before the slot changes.
    if (PVRevealViewControllerDelegate *delegate = this->delegate())
        delegate->revealControllerWillAddViewController(this, screen, operation, animated);
    ViewController *oldScreen = slot(operation);
    // The slot changes at once, so later queued steps and the overlay already see the new screen.
    setSlot(operation, screen);
    QWidget *container = nullptr;
    if (_contentView) {
        // Each operation targets its own container; before the view exists there is none and the
        // screen is only recorded.
        container = operation == ChildOperation::replaceRear    ? _contentView->rearView()
                    : operation == ChildOperation::replaceFront ? _contentView->frontView()
                                                                : _contentView->rightView();
    }
    const Step transition = _transitionFromViewController(oldScreen, screen, container);
    QPointer<PVRevealViewController> self(this);
    QPointer<ViewController> added(screen);
    // Finishing the transition, telling the delegate and releasing the queue happen together, at
    // once or after the swap animation.
    Step completion = [self, transition, added, operation, animated] {
        transition();
        if (!self)
            return;
        if (PVRevealViewControllerDelegate *delegate = self->delegate())
            delegate->revealControllerDidAddViewController(self, added, operation, animated);
        self->_dequeue();
    };
    if (!animated) {
        completion();
        return;
    }
    std::shared_ptr<platform::ViewControllerAnimatedTransitioning> animationController;
    if (PVRevealViewControllerDelegate *delegate = this->delegate())
        animationController = delegate->revealControllerAnimationControllerForOperation(this, operation, oldScreen,
                                                                                        screen);
    // Without a controller from the delegate, the default runs for the replace duration.
    if (!animationController)
        animationController = std::make_shared<PVDefaultAnimationController>(_replaceViewAnimationDuration);
    auto context = std::make_shared<PVContextTransitionObject>(this, container, oldScreen, screen, completion);
    // A controller that reports zero duration is not run; the swap finishes at once.
    if (animationController->transitionDuration(*context) > 0.0)
        animationController->animateTransition(context);
    else
        completion();
}

PVRevealViewController::Step PVRevealViewController::_transitionFromViewController(ViewController *from,
                                                                                   ViewController *to,
                                                                                   QWidget *container)
{
    // Putting back the same screen changes nothing, though the completion still tells the delegate
    // and dequeues.
    if (from == to)
        return [] {};
    if (to)
        addChildViewController(to);
    // The new screen's view goes into the container now; the old one is detached only when the
    // step runs.
    const Step deployed = _deployForViewController(to, container);
    if (from)
        from->willMoveToParentViewController(nullptr);
    const Step undeploy = _undeployForViewController(from);
    QPointer<PVRevealViewController> self(this);
    QPointer<ViewController> oldScreen(from);
    QPointer<ViewController> newScreen(to);
    return [self, undeploy, deployed, oldScreen, newScreen] {
        // The old view is detached first, then the old screen leaves the hierarchy.
        undeploy();
        if (oldScreen) {
            oldScreen->removeFromParentViewController();
            // The container owned the screen it let go, unless it still holds it in another slot.
            const bool held = self
                              && (self->_rearViewController == oldScreen || self->_frontViewController == oldScreen
                                  || self->_rightViewController == oldScreen);
            // Deleted later, after the current event, and only if the container is still its
            // QObject parent.
            if (self && !held && oldScreen->parent() == self)
                oldScreen->deleteLater();
        }
        deployed();
        // Completes the containment calls begun by addChildViewController.
        if (newScreen && self)
            newScreen->didMoveToParentViewController(self);
    };
}

// ---- Gestures

bool PVRevealViewController::gestureRecognizerShouldBegin(platform::GestureRecognizer *recognizer)
{
    // No gesture starts while any move, swap or drag is queued or running, so a drag never fights
    // an animation.
    if (!_animationQueue.empty())
        return false;
    if (recognizer == _panGestureRecognizer)
        return _panGestureShouldBegin();
    if (recognizer == _tapGestureRecognizer)
        return _tapGestureShouldBegin();
    // Recognizers attached by others are refused.
    return false;
}

bool PVRevealViewController::gestureRecognizerShouldRecognizeSimultaneously(platform::GestureRecognizer *recognizer,
                                                                            platform::GestureRecognizer *other)
{
    PVRevealViewControllerDelegate *delegate = this->delegate();
    // Without a delegate, the container's recognizers never run alongside others.
    if (!delegate)
        return false;
    if (recognizer == _panGestureRecognizer)
        return delegate->revealControllerPanGestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(this,
                                                                                                                other);
    if (recognizer == _tapGestureRecognizer)
        return delegate->revealControllerTapGestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(this,
                                                                                                                other);
    return false;
}

bool PVRevealViewController::_tapGestureShouldBegin()
{
    // Only an open drawer with the front still shown can be closed by tapping the front.
    if (_frontViewPosition == RevealPosition::rightRevealedFrontRemoved || _frontViewPosition == RevealPosition::closed
        || _frontViewPosition == RevealPosition::rearRevealedFrontRemoved)
        return false;
    PVRevealViewControllerDelegate *delegate = this->delegate();
    return delegate ? delegate->revealControllerTapGestureShouldBegin(this) : true;
}

bool PVRevealViewController::_panGestureShouldBegin()
{
    const double translation = _panGestureRecognizer->translation().x();
    PVRevealViewControllerDelegate *delegate = this->delegate();
    if (delegate && !delegate->revealControllerPanGestureShouldBegin(this))
        return false;
    const QWidget *view = _panGestureRecognizer->view();
    // Where the touch went down decides whether it started in an edge strip.
    const double x = _panGestureRecognizer->locationInView().x() - translation;
    const double width = view ? view->width() : 0.0;
    const double border = _draggableBorderWidth;
    // A border of 20 on a 400-wide view: the rear side is reached only from x at most 20, the
    // right only from x at least 380, each only when that screen exists.
    const bool edge = border == 0.0 || (_rearViewController && x <= border)
                      || (_rightViewController && x >= width - border);
    // From closed, a drag toward a side without a screen is refused.
    const bool refused = _frontViewPosition == RevealPosition::closed
                         && ((!_rearViewController && translation > 0) || (!_rightViewController && translation < 0));
    return edge && !refused;
}

void PVRevealViewController::_handleTapGesture()
{
    // Only a finished tap closes; the move skips the queue, since a tap starts only while it is
    // empty.
    if (_tapGestureRecognizer->state() != platform::GestureRecognizer::State::Ended)
        return;
    _setFrontViewPosition(RevealPosition::closed, _toggleAnimationDuration);
}

void PVRevealViewController::_handleRevealGesture()
{
    switch (_panGestureRecognizer->state()) {
    case platform::GestureRecognizer::State::Began:
        // Stages other than these four are ignored.
        _handleRevealGestureStateBeganWithRecognizer();
        break;
    case platform::GestureRecognizer::State::Changed:
        _handleRevealGestureStateChangedWithRecognizer();
        break;
    case platform::GestureRecognizer::State::Ended:
        _handleRevealGestureStateEndedWithRecognizer();
        break;
    case platform::GestureRecognizer::State::Cancelled:
        _handleRevealGestureStateCancelledWithRecognizer();
        break;
    default:
        break;
    }
}

void PVRevealViewController::_handleRevealGestureStateBeganWithRecognizer()
{
    // Holds the queue for the whole drag: whatever is issued meanwhile waits for its final move.
    _enqueueBlock([] {});
    // Changed measures the drag from this position's front location, so the front follows the
    // finger from where it started.
    _panInitialFrontPosition = _frontViewPosition;
    // Keeps the container from reacting to mouse events while the finger drags it.
    _disableUserInteraction();
    _notifyPanGestureBegan();
}

void PVRevealViewController::_handleRevealGestureStateChangedWithRecognizer()
{
    if (!_contentView)
        return;
    // The front's new x is the drag's total travel added to where it began.
    double x = _panGestureRecognizer->translation().x()
               + _contentView->frontLocationForPosition(_panInitialFrontPosition);
    if (x < 0) {
        // A front left of zero shows the right side: the right screen is deployed and the rear one
        // removed at once, not after an animation.
        _rightViewDeploymentForNewFrontViewPosition(RevealPosition::rightRevealed)();
        _rearViewDeploymentForNewFrontViewPosition(RevealPosition::rightRevealed)();
        // Without a right screen the front stops at zero.
        if (!_rightViewController)
            x = 0;
    }
    if (x > 0) {
        // Symmetric for the rear side; clamping first keeps a missing rear side closed.
        if (!_rearViewController)
            x = 0;
        _rightViewDeploymentForNewFrontViewPosition(RevealPosition::rearRevealed)();
        _rearViewDeploymentForNewFrontViewPosition(RevealPosition::rearRevealed)();
    }
    // The view applies its resistance beyond the reveal width to this raw location.
    _contentView->dragFrontViewToXLocation(x);
    _notifyPanGestureMoved();
}

void PVRevealViewController::_handleRevealGestureStateEndedWithRecognizer()
{
    if (!_contentView) {
        _dequeue(); // let go of the drag's hold on the queue
        return;
    }
    // The release is judged from where the front actually stands, after the view's resistance.
    const double location = _contentView->frontView()->x();
    const double velocity = _panGestureRecognizer->velocity().x();
    // Left of zero means the right-reveal side; its numbers are read from that side's settings and
    // the result mirrored at the end.
    const int symmetry = location < 0 ? -1 : 1;
    double revealWidth = 0.0;
    double revealOverdraw = 0.0;
    bool bounceBack = false;
    bool stableDrag = false;
    _getRevealWidth(&revealWidth, &revealOverdraw, symmetry);
    _getBounceBack(&bounceBack, &stableDrag, symmetry);
    // The distance is positive when the front is open on either side.
    const double distance = location * symmetry;
    RevealPosition target = RevealPosition::closed;
    double duration = _toggleAnimationDuration;

    // A fast flick decides by direction alone; the duration covers the remaining travel at the
    // finger's speed.
    if (std::abs(velocity) > _quickFlickVelocity) {
        double journey = distance;
        // A flick toward the open direction opens; away from it closes, the journey then being the
        // distance back to zero.
        if (velocity * symmetry > 0.0) {
            target = RevealPosition::rearRevealed;
            journey = revealWidth - distance;
            if (distance > revealWidth && !bounceBack && stableDrag) {
                target = RevealPosition::rearRevealedFully;
                journey = revealWidth + revealOverdraw - distance;
            }
        }
        // Example: distance 100, width 260, velocity 800 gives a journey of 160 and a duration of
        // 0.2 seconds.
        duration = std::abs(journey / velocity);
    } else if (distance > revealWidth / 2) {
        target = RevealPosition::rearRevealed;
        // Example: width 260 and overdraw 60, released at 300: bounce-back closes; otherwise
        // stable drag opens fully since 300 passes 290, and without it the front settles at
        // rearRevealed.
        if (distance > revealWidth) {
            if (bounceBack)
                target = RevealPosition::closed;
            else if (stableDrag && distance > revealWidth + revealOverdraw / 2)
                target = RevealPosition::rearRevealedFully;
        }
    }
    target = _getAdjustedFrontViewPosition(target, symmetry);

    // Interaction is restored and the delegate told before the final move begins.
    _restoreUserInteraction();
    _notifyPanGestureEnded();
    // Not queued: its completion pops the hold left by Began and starts anything queued during the
    // drag.
    _setFrontViewPosition(target, duration);
}

void PVRevealViewController::_handleRevealGestureStateCancelledWithRecognizer()
{
    _restoreUserInteraction();
    _notifyPanGestureEnded();
    // Releases the drag's hold without moving; the front stays where the finger left it.
    _dequeue();
}

void PVRevealViewController::_disableUserInteraction()
{
    if (!_contentView)
        return;
    _contentView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The view's disableLayout flag stays set for the length of the drag.
    _contentView->setDisableLayout(true);
}

void PVRevealViewController::_restoreUserInteraction()
{
    if (!_contentView)
        return;
    // Returns to the state viewDidAppear recorded, not simply to accepting events.
    _contentView->setAttribute(Qt::WA_TransparentForMouseEvents, !_userInteractionStore);
    _contentView->setDisableLayout(false);
}

// Reports the front's x, the fraction of the reveal width covered and the fraction of the overdraw
// used beyond it.
void PVRevealViewController::_getDragLocation(double *location, double *progress, double *overdrawProgress) const
{
    *location = _contentView ? _contentView->frontView()->x() : 0.0;
    const int symmetry = *location < 0 ? -1 : 1;
    double revealWidth = 0.0;
    double revealOverdraw = 0.0;
    // Example: width 260 and overdraw 60 at x 300 give progress about 1.15 and overdraw progress
    // about 0.67; below the width the overdraw progress is negative.
    _getRevealWidth(&revealWidth, &revealOverdraw, symmetry);
    *progress = std::abs(*location) / revealWidth;
    *overdrawProgress = (std::abs(*location) - revealWidth) / revealOverdraw;
}

void PVRevealViewController::_notifyPanGestureBegan()
{
    PVRevealViewControllerDelegate *delegate = this->delegate();
    if (!delegate)
        return;
    // The plain began call comes before the one with the location.
    delegate->revealControllerPanGestureBegan(this);
    double location = 0.0, progress = 0.0, overProgress = 0.0;
    _getDragLocation(&location, &progress, &overProgress);
    delegate->revealControllerPanGestureBeganFromLocationProgressOverProgress(this, location, progress, overProgress);
}

void PVRevealViewController::_notifyPanGestureMoved()
{
    PVRevealViewControllerDelegate *delegate = this->delegate();
    if (!delegate)
        return;
    double location = 0.0, progress = 0.0, overProgress = 0.0;
    _getDragLocation(&location, &progress, &overProgress);
    delegate->revealControllerPanGestureMovedToLocationProgressOverProgress(this, location, progress, overProgress);
}

void PVRevealViewController::_notifyPanGestureEnded()
{
    PVRevealViewControllerDelegate *delegate = this->delegate();
    if (!delegate)
        return;
    double location = 0.0, progress = 0.0, overProgress = 0.0;
    _getDragLocation(&location, &progress, &overProgress);
    // The detailed call comes before the plain ended call, the reverse of the began order.
    delegate->revealControllerPanGestureEndedToLocationProgressOverProgress(this, location, progress, overProgress);
    delegate->revealControllerPanGestureEnded(this);
}

PVRevealViewController *revealViewController(const ViewController *screen)
{
    // Starts at the screen's parent, so a container passed in is not returned for itself; the
    // nearest enclosing container wins.
    for (ViewController *parent = screen ? screen->parentViewController() : nullptr; parent;
         parent = parent->parentViewController()) {
        if (auto *container = qobject_cast<PVRevealViewController *>(parent))
            return container;
    }
    // Null for a null screen or one not inside any container.
    return nullptr;
}
