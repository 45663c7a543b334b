/*
 * Declares the drawer container: three screen slots held by QPointer, a front position with
 * separate rear and right positions, paired rear and right tuning values, and the gesture and
 * delegate hooks. The public setters, toggles and push all funnel into replaceChild,
 * setFrontViewPosition or pushFrontViewController. The private _dispatch methods and
 * _enqueueBlock/_dequeue keep each pending step as a std::function in _animationQueue. The
 * deployment helpers return Steps and do not act directly, so the caller chooses when the view
 * changes run. PVRevealView is a friend and may use any private member.
 */
#pragma once

#include "app/drawer/RevealPosition.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <deque>
#include <functional>

#include "app/drawer/PVRevealView.h"
// Forward declarations suffice because this header holds the delegate and both recognizers only
// through pointers.
class PVRevealViewControllerDelegate;
class PVRevealViewControllerPanGestureRecognizer;

namespace platform {
class PanGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform

// The screen that holds the whole interface: a front screen that slides aside to uncover a rear
// screen (to the right) or a right screen (to the left). Moves, replacements, pushes and drags
// run one after another through a first-in, first-out queue, so they never overlap.
class PVRevealViewController : public platform::ViewController, public platform::GestureRecognizerDelegate
{
    Q_OBJECT

public:
    explicit PVRevealViewController(QObject *parent = nullptr);
    // The two-screen form fills the rear and front slots at construction; the right slot has no
    // constructor argument and is filled only through setRightViewController.
    PVRevealViewController(platform::ViewController *rearViewController, platform::ViewController *frontViewController,
                           QObject *parent = nullptr);
    // The storyboard's container: loading its view performs the segues "pv_rear" and "pv_front".
    static PVRevealViewController *fromStoryboard();
    ~PVRevealViewController() override;

    // Each getter reads a QPointer, so it returns nullptr once its screen has been destroyed
    // elsewhere.
    platform::ViewController *rearViewController() const { return _rearViewController; }
    platform::ViewController *frontViewController() const { return _frontViewController; }
    platform::ViewController *rightViewController() const { return _rightViewController; }
    // The one-argument setters are the unanimated forms of the two-argument setters below.
    void setRearViewController(platform::ViewController *screen) { setRearViewController(screen, false); }
    void setFrontViewController(platform::ViewController *screen) { setFrontViewController(screen, false); }
    void setRightViewController(platform::ViewController *screen) { setRightViewController(screen, false); }
    // Queued once the view is loaded; before that the screen is installed at once, without animation.
    void setRearViewController(platform::ViewController *screen, bool animated)
    {
        // All three slot setters share replaceChild and differ only in the ChildOperation that
        // names the slot.
        replaceChild(ChildOperation::replaceRear, screen, animated);
    }
    void setFrontViewController(platform::ViewController *screen, bool animated)
    {
        replaceChild(ChildOperation::replaceFront, screen, animated);
    }
    void setRightViewController(platform::ViewController *screen, bool animated)
    {
        replaceChild(ChildOperation::replaceRight, screen, animated);
    }
    // Slides the front aside, swaps the screen there and closes over the new one.
    void pushFrontViewController(platform::ViewController *screen, bool animated);

    // The current position, or during a move the position being moved to.
    RevealPosition frontViewPosition() const { return _frontViewPosition; }
    // Shorthand for the unanimated move.
    void setFrontViewPosition(RevealPosition position) { setFrontViewPosition(position, false); }
    void setFrontViewPosition(RevealPosition position, bool animated);

    // Opens or closes the rear screen. While the rear screen is uncovered, however that came about,
    // a dimming overlay lies over the front screen; a tap on it, or a key that goes back one screen,
    // closes the drawer.
    void revealToggle() { revealToggleAnimated(true); }
    void revealToggleAnimated(bool animated);
    // rightRevealToggle mirrors revealToggle for the right screen and is also animated by default.
    void rightRevealToggle() { rightRevealToggleAnimated(true); }
    void rightRevealToggleAnimated(bool animated);

    // Made when the view loads: the pan on the whole container, the tap on the front.
    platform::PanGestureRecognizer *panGestureRecognizer();
    platform::TapGestureRecognizer *tapGestureRecognizer();

    // These setters only store the value: nothing is clamped or laid out again here. Rear and
    // right values come in pairs, and _getRevealWidth picks one of each pair by the symmetry sign,
    // so -1 reads the right width and overdraw.
    double rearViewRevealWidth() const { return _rearViewRevealWidth; }
    void setRearViewRevealWidth(double width) { _rearViewRevealWidth = width; }
    double rightViewRevealWidth() const { return _rightViewRevealWidth; }
    void setRightViewRevealWidth(double width) { _rightViewRevealWidth = width; }
    double rearViewRevealOverdraw() const { return _rearViewRevealOverdraw; }
    void setRearViewRevealOverdraw(double overdraw) { _rearViewRevealOverdraw = overdraw; }
    double rightViewRevealOverdraw() const { return _rightViewRevealOverdraw; }
    void setRightViewRevealOverdraw(double overdraw) { _rightViewRevealOverdraw = overdraw; }
    double rearViewRevealDisplacement() const { return _rearViewRevealDisplacement; }
    void setRearViewRevealDisplacement(double displacement) { _rearViewRevealDisplacement = displacement; }
    double rightViewRevealDisplacement() const { return _rightViewRevealDisplacement; }
    void setRightViewRevealDisplacement(double displacement) { _rightViewRevealDisplacement = displacement; }
    double draggableBorderWidth() const { return _draggableBorderWidth; }
    void setDraggableBorderWidth(double width) { _draggableBorderWidth = width; }
    // Bounce and stable-drag flags also come in rear and left pairs, read by side through
    // _getBounceBack.
    bool bounceBackOnOverdraw() const { return _bounceBackOnOverdraw; }
    void setBounceBackOnOverdraw(bool bounce) { _bounceBackOnOverdraw = bounce; }
    bool bounceBackOnLeftOverdraw() const { return _bounceBackOnLeftOverdraw; }
    void setBounceBackOnLeftOverdraw(bool bounce) { _bounceBackOnLeftOverdraw = bounce; }
    bool stableDragOnOverdraw() const { return _stableDragOnOverdraw; }
    void setStableDragOnOverdraw(bool stable) { _stableDragOnOverdraw = stable; }
    bool stableDragOnLeftOverdraw() const { return _stableDragOnLeftOverdraw; }
    void setStableDragOnLeftOverdraw(bool stable) { _stableDragOnLeftOverdraw = stable; }
    bool presentFrontViewHierarchically() const { return _presentFrontViewHierarchically; }
    void setPresentFrontViewHierarchically(bool hierarchically) { _presentFrontViewHierarchically = hierarchically; }
    double quickFlickVelocity() const { return _quickFlickVelocity; }
    void setQuickFlickVelocity(double velocity) { _quickFlickVelocity = velocity; }
    double toggleAnimationDuration() const { return _toggleAnimationDuration; }
    void setToggleAnimationDuration(double duration) { _toggleAnimationDuration = duration; }
    // 0 = spring, 1 = ease-out; anything else behaves as 0.
    qint64 toggleAnimationType() const { return _toggleAnimationType; }
    void setToggleAnimationType(qint64 type) { _toggleAnimationType = type; }
    double springDampingRatio() const { return _springDampingRatio; }
    void setSpringDampingRatio(double ratio) { _springDampingRatio = ratio; }
    double replaceViewAnimationDuration() const { return _replaceViewAnimationDuration; }
    void setReplaceViewAnimationDuration(double duration) { _replaceViewAnimationDuration = duration; }
    double frontViewShadowRadius() const { return _frontViewShadowRadius; }
    // Unlike the inline setters above, the four shadow setters are defined out of line.
    void setFrontViewShadowRadius(double radius);
    QSizeF frontViewShadowOffset() const { return _frontViewShadowOffset; }
    void setFrontViewShadowOffset(const QSizeF &offset);
    double frontViewShadowOpacity() const { return _frontViewShadowOpacity; }
    void setFrontViewShadowOpacity(double opacity);
    QColor frontViewShadowColor() const { return _frontViewShadowColor; }
    void setFrontViewShadowColor(const QColor &color);
    // Widgets always clip their children; the value is kept for those who read it.
    bool clipsViewsToBounds() const { return _clipsViewsToBounds; }
    void setClipsViewsToBounds(bool clips) { _clipsViewsToBounds = clips; }
    // Held by QPointer, so the getter returns nullptr after the widget is destroyed; the setter
    // only stores the pointer.
    QWidget *frontOverlayView() const { return _frontOverlayView; }
    void setFrontOverlayView(QWidget *overlay) { _frontOverlayView = overlay; }

    // Not owned; dropped when it is a QObject that goes away.
    PVRevealViewControllerDelegate *delegate() const;
    void setDelegate(PVRevealViewControllerDelegate *delegate);

    // The container's own view once loaded, else nullptr.
    PVRevealView *contentView() const { return _contentView; }

    // Side lookups: -1 is the right side, +1 the rear side.
    void _getRevealWidth(double *revealWidth, double *revealOverdraw, int symmetry) const;
    void _getBounceBack(bool *bounceBack, bool *stableDrag, int symmetry) const;
    // Static, so the result depends only on the position and the symmetry sign it is given.
    static RevealPosition _getAdjustedFrontViewPosition(RevealPosition position, int symmetry);

    // Installs a screen in a slot at once, not queued (the storyboard's set-controller segue).
    void _performTransitionOperation(ChildOperation operation, platform::ViewController *screen, bool animated);

    platform::StatusBarStyle preferredStatusBarStyle() const override;
    platform::ViewController *childViewControllerForStatusBarStyle() const override;
    // Unlike childViewControllerForStatusBarStyle, this one does not carry override.
    platform::ViewController *childViewControllerForStatusBarHidden() const;

    // The container answers as delegate for its own recognizers; the delegate's ShouldBegin
    // callbacks default to true and its simultaneity callbacks default to false.
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer *recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(platform::GestureRecognizer *recognizer,
                                                        platform::GestureRecognizer *other) override;

protected:
    // Until loadView has run, contentView() is nullptr and the recognizer getters have nothing
    // built to return.
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    friend class PVRevealView;
    using Step = std::function<void()>;

    void _initDefaultProperties();
    void loadStoryboardControllers();

    // _animationQueue holds the pending Steps in first-in, first-out order: new steps join at the
    // back, and the step at the front runs first.
    void _enqueueBlock(Step operation);
    void _dequeue();
    // The _dispatch methods are the queued bodies behind the public move, push and replace calls.
    void _dispatchSetFrontViewPosition(RevealPosition position, bool animated);
    void _dispatchPushFrontViewController(platform::ViewController *screen, bool animated);
    void _dispatchTransitionOperation(ChildOperation operation, platform::ViewController *screen, bool animated);

    // Takes a duration where the public call takes an animated flag.
    void _setFrontViewPosition(RevealPosition position, double duration);
    // Takes the position by reference, so it may change the caller's value; the rear and right
    // forms take theirs by value.
    Step _frontViewDeploymentForNewFrontViewPosition(RevealPosition &position);
    Step _rearViewDeploymentForNewFrontViewPosition(RevealPosition position);
    Step _rightViewDeploymentForNewFrontViewPosition(RevealPosition position);
    Step _deploymentForViewController(platform::ViewController *screen, QWidget *container, bool appear,
                                      bool disappear);
    // Each returns a Step to run later, not an immediate change.
    Step _deployForViewController(platform::ViewController *screen, QWidget *container);
    Step _undeployForViewController(platform::ViewController *screen);
    Step _transitionFromViewController(platform::ViewController *from, platform::ViewController *to,
                                       QWidget *container);
    void replaceChild(ChildOperation operation, platform::ViewController *screen, bool animated);
    // setSlot and slot map a ChildOperation onto one of the three QPointer slot fields.
    void setSlot(ChildOperation operation, platform::ViewController *screen);
    platform::ViewController *slot(ChildOperation operation) const;
    // Switches the dimming overlay that lies over the front on or off, depending on dimmed.
    void _layFrontOverlay(bool dimmed);
    void layoutOverlay();

    void _handleTapGesture();
    // Fans out by recognizer state into the Began, Changed, Ended and Cancelled handlers below.
    void _handleRevealGesture();
    void _handleRevealGestureStateBeganWithRecognizer();
    void _handleRevealGestureStateChangedWithRecognizer();
    void _handleRevealGestureStateEndedWithRecognizer();
    void _handleRevealGestureStateCancelledWithRecognizer();
    bool _tapGestureShouldBegin();
    bool _panGestureShouldBegin();
    // _userInteractionStore keeps the interaction setting for _restoreUserInteraction, so the two
    // calls must be made in pairs.
    void _disableUserInteraction();
    void _restoreUserInteraction();
    // These feed the delegate's pan callbacks, with location, progress and overdraw progress taken
    // together from _getDragLocation through its three output pointers.
    void _notifyPanGestureBegan();
    void _notifyPanGestureMoved();
    void _notifyPanGestureEnded();
    void _getDragLocation(double *location, double *progress, double *overdrawProgress) const;

    QPointer<platform::ViewController> _rearViewController;
    QPointer<platform::ViewController> _frontViewController;
    QPointer<platform::ViewController> _rightViewController;
    // All three positions start closed; _panInitialFrontPosition records where the front stood
    // when a drag began.
    RevealPosition _frontViewPosition = RevealPosition::closed;
    RevealPosition _rearViewPosition = RevealPosition::closed;
    RevealPosition _rightViewPosition = RevealPosition::closed;
    RevealPosition _panInitialFrontPosition = RevealPosition::closed;
    // Numeric tuning values are declared as zero here; both bounce-back flags start on and both
    // stable-drag flags start off.
    double _rearViewRevealWidth = 0.0;
    double _rightViewRevealWidth = 0.0;
    double _rearViewRevealOverdraw = 0.0;
    double _rightViewRevealOverdraw = 0.0;
    double _rearViewRevealDisplacement = 0.0;
    double _rightViewRevealDisplacement = 0.0;
    double _draggableBorderWidth = 0.0;
    bool _bounceBackOnOverdraw = true;
    bool _bounceBackOnLeftOverdraw = true;
    bool _stableDragOnOverdraw = false;
    bool _stableDragOnLeftOverdraw = false;
    bool _presentFrontViewHierarchically = false;
    double _quickFlickVelocity = 0.0;
    double _toggleAnimationDuration = 0.0;
    qint64 _toggleAnimationType = 0;
    double _springDampingRatio = 0.0;
    double _replaceViewAnimationDuration = 0.0;
    double _frontViewShadowRadius = 0.0;
    QSizeF _frontViewShadowOffset;
    double _frontViewShadowOpacity = 0.0;
    QColor _frontViewShadowColor;
    bool _clipsViewsToBounds = false;
    QPointer<QWidget> _frontOverlayView;
    // The raw pointer is used for calls. _delegateObject watches the same delegate when it is a
    // QObject, and _delegateIsObject records which case applies.
    PVRevealViewControllerDelegate *_delegate = nullptr;
    QPointer<QObject> _delegateObject;
    bool _delegateIsObject = false;
    bool _fromStoryboard = false;

    QPointer<PVRevealView> _contentView;
    // Held as the drawer's own subclass, whose sideways-or-vertical decision runs before the base
    // pan sees a move.
    PVRevealViewControllerPanGestureRecognizer *_panGestureRecognizer = nullptr;
    platform::TapGestureRecognizer *_tapGestureRecognizer = nullptr;
    std::deque<Step> _animationQueue;
    // Starts true, the value restored when no drag has saved another.
    bool _userInteractionStore = true;
};

// The nearest drawer container around a screen (its parent first), or nullptr.
PVRevealViewController *revealViewController(const platform::ViewController *screen);
