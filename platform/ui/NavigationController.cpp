/*
 * Keeps a stack of screens as child view controllers, with the last one on top, and shows that top
 * screen under a navigation bar. Push, pop and set change the children; showTop then swaps the
 * shown screen, either at once or with a slide, and fills the bar from the top screen and the one
 * beneath it. A screen that leaves the stack is discarded once it no longer shows: at once if it
 * is hidden, otherwise when the slide ends. The bar collapses from 0 (shown) to 1 (hidden), either
 * animated or driven by a followed scroll area, and layoutContents places the bar and the top
 * screen for the current collapse.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animator.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <cmath>
#include <functional>

namespace platform {

namespace {
// Length of a push or pop slide, in seconds.
constexpr double slideSeconds = 0.35;
// The screen underneath drifts this share of the width while the other slides over it.
constexpr double underlapShare = 0.3;
} // namespace

NavigationController::NavigationController(ViewController *root, QObject *parent, NavigationBar *bar)
    : ViewController(parent)
    , m_bar(bar ? bar : new NavigationBar)
    , m_scrollFollower(this)
{
    // The bar's back button pops with a slide.
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewController(true); });
    // collapseBy is in pixels: scrolling 22 under a 44-pixel bar adds 0.5 to the collapse. Any
    // running hide or show animation is stopped first so it does not fight the finger.
    connect(&m_scrollFollower, &BarScrollFollower::moved, this, [this](double collapseBy) {
        stopBarMotion();
        setBarCollapse(m_barCollapse + collapseBy / barHeight());
    });
    // Once the content is scrolled back to its start, the bar comes back fully, animated.
    connect(&m_scrollFollower, &BarScrollFollower::reachedStart, this, [this] { setNavigationBarHidden(false, true); });
    // When scrolling comes to rest, a half-collapsed bar snaps to the nearer end.
    connect(&m_scrollFollower, &BarScrollFollower::rested, this, &NavigationController::settleBar);
    if (root)
        setViewControllers({root});
}

NavigationController::~NavigationController()
{
    // The bar belongs to the view once it is made; before that it is ours.
    if (m_bar && !m_bar->parentWidget())
        delete m_bar;
}

void NavigationController::loadView()
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("navigationView"));
    m_bar->setParent(container);
    m_bar->show();
    setView(container);
    // showTop does nothing until the view exists, so it runs here to show a stack that was set
    // before the view was made.
    showTop();
}

void NavigationController::pushViewController(ViewController *screen, bool animated)
{
    // Null, and screens already in the stack, are ignored, so each screen appears at most once.
    if (!screen || viewControllers().contains(screen))
        return;
    addChildViewController(screen);
    showTop(animated ? Transition::Push : Transition::None);
    Q_EMIT stackChanged();
}

ViewController *NavigationController::popViewController(bool animated)
{
    const auto stack = childViewControllers();
    // The root never pops: with fewer than two screens, nothing happens and null is returned.
    if (stack.size() < 2)
        return nullptr;
    ViewController *top = stack.last();
    // The popped screen is still on display, so leave only takes it out of the stack; it is
    // discarded once the slide ends.
    leave(top);
    showTop(animated ? Transition::Pop : Transition::None);
    Q_EMIT stackChanged();
    return top;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    // Always switches without a slide: the middle screens are discarded at once, and the shown top
    // is discarded when showTop moves away from it.
    Q_UNUSED(animated)
    QList<ViewController *> popped = childViewControllers();
    if (popped.size() < 2)
        return {};
    // The root stays; popped lists the other screens from bottom to top.
    popped.removeFirst();
    for (ViewController *screen : popped)
        leave(screen);
    showTop();
    Q_EMIT stackChanged();
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController *> &screens, bool animated)
{
    Q_UNUSED(animated)
    for (ViewController *old : childViewControllers()) {
        if (!screens.contains(old))
            leave(old);
    }
    // Every child is removed and the list is re-added, so the stack takes the new list's order.
    for (ViewController *screen : childViewControllers())
        screen->removeFromParentViewController();
    for (ViewController *screen : screens) {
        if (screen)
            addChildViewController(screen);
    }
    showTop();
    Q_EMIT stackChanged();
}

// A screen leaves the stack at once; the one on display goes when the move to the new top is over.
void NavigationController::leave(ViewController *screen)
{
    screen->removeFromParentViewController();
    // The screen on display is kept alive until showTop has moved away from it.
    if (screen != m_shownTop)
        discard(screen);
}

void NavigationController::discard(ViewController *screen)
{
    if (screen->isViewLoaded()) {
        // The view is hidden and unparented so it leaves the container at once; the controller
        // itself is deleted later from the event loop.
        screen->view()->hide();
        screen->view()->setParent(nullptr);
    }
    screen->deleteLater();
}

QList<ViewController *> NavigationController::viewControllers() const
{
    return childViewControllers();
}

ViewController *NavigationController::topViewController() const
{
    const auto stack = childViewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

NavigationController *NavigationController::topmostPoppable(ViewController *root)
{
    // The search runs in post-order, so a deeper visible stack with a screen to pop is found
    // before its ancestors and they leave it in place.
    NavigationController *found = nullptr;
    // True once a presented screen was searched: what it covers is out of reach.
    std::function<bool(ViewController *)> search = [&](ViewController *screen) {
        if (ViewController *presented = screen->presentedViewController()) {
            // A presented screen covers everything found so far, so only its own tree is searched,
            // and the true return stops the ancestors too.
            found = nullptr;
            search(presented);
            return true;
        }
        for (ViewController *child : screen->childViewControllers()) {
            // Only children whose views are loaded and visible are searched.
            if (child->isViewLoaded() && child->view()->isVisible() && search(child))
                return true;
        }
        auto *navigation = qobject_cast<NavigationController *>(screen);
        if (!found && navigation && navigation->viewControllers().size() > 1)
            found = navigation;
        return false;
    };
    if (root)
        search(root);
    return found;
}

bool NavigationController::hidesBottomBar() const
{
    // Any screen in the stack, not only the top, can hide the bottom bar.
    for (ViewController *screen : childViewControllers()) {
        if (screen->hidesBottomBarWhenPushed())
            return true;
    }
    return false;
}

void NavigationController::showTop(Transition transition)
{
    // Nothing shows before the view exists; loadView calls this again once it does.
    if (!isViewLoaded())
        return;
    // A running slide jumps to its end first, so its finish handler hides or discards the old
    // screen before a new move starts.
    finishTransition();
    ViewController *top = topViewController();
    QPointer<ViewController> previous = m_shownTop;
    // With the same top, only the bar and layout are refreshed, which covers a changed title or a
    // pushed or popped screen under the top.
    if (previous == top) {
        updateBar();
        layoutContents();
        return;
    }
    // The old top's title no longer drives the bar.
    if (previous)
        disconnect(previous, &ViewController::titleChanged, this, nullptr);
    m_shownTop = top;
    if (top) {
        QWidget *screenView = top->view();
        if (screenView->parentWidget() != view())
            screenView->setParent(view());
        // UniqueConnection keeps a screen that is shown again from updating the bar twice per
        // change.
        connect(top, &ViewController::titleChanged, this, &NavigationController::updateBar, Qt::UniqueConnection);
        screenView->show();
    }
    updateBar();
    layoutContents();
    if (!previous)
        return;
    // A slide runs only when one was asked for, the container is visible and the old view is
    // loaded. Otherwise the old screen is hidden if it is still in the stack, or discarded if it
    // is not.
    if (top && transition != Transition::None && view()->isVisible() && previous->isViewLoaded())
        slide(previous, top, transition);
    else if (childViewControllers().contains(previous))
        previous->view()->hide();
    else
        discard(previous);
}

void NavigationController::slide(ViewController *from, ViewController *to, Transition transition)
{
    QPointer<QWidget> leaving = from->view();
    QPointer<QWidget> arriving = to->view();
    const bool push = transition == Transition::Push;
    // The screen that moves the whole width lies on top; both stay under the bar.
    (push ? arriving : leaving)->lower();
    (push ? leaving : arriving)->lower();
    // The arriving view has just been laid out, so its frame gives the width and the y position.
    const QRect frame = arriving->geometry();
    const int width = frame.width();
    // At 400 pixels wide, the screen underneath moves 120 pixels.
    const int drift = int(std::lround(width * underlapShare));
    m_transition = new QObject(this);
    QPointer<ViewController> outgoing = from;
    Animator::animate(
        m_transition, AnimationOptions{slideSeconds, 0.0, AnimationCurve::EaseOut},
        [=](double progress) {
            // Either view may be deleted during the slide; the frames then stop moving.
            if (!leaving || !arriving)
                return;
            // On push, the arriving screen slides from x = width to 0 while the leaving one drifts
            // from 0 to -drift; pop runs the same path backwards with the roles swapped.
            const int over = int(std::lround(Animator::interpolate(push ? width : 0, push ? 0 : width, progress)));
            const int under = int(std::lround(Animator::interpolate(push ? 0 : -drift, push ? -drift : 0, progress)));
            leaving->move(push ? under : over, leaving->y());
            arriving->move(push ? over : under, frame.y());
        },
        [this, outgoing, leaving](bool) {
            m_transition->deleteLater();
            // Clearing m_transition makes finishTransition ignore this finished slide.
            m_transition = nullptr;
            if (leaving)
                leaving->hide();
            // A popped screen is discarded now; one still in the stack keeps its hidden view.
            if (outgoing && !childViewControllers().contains(outgoing))
                discard(outgoing);
            // Lays the shown top out again for the bar's current collapse once the slide is over.
            layoutContents();
        });
}

void NavigationController::finishTransition()
{
    if (m_transition)
        Animator::finish(m_transition);
}

void NavigationController::updateBar()
{
    const auto stack = childViewControllers();
    ViewController *top = stack.isEmpty() ? nullptr : stack.last();
    // The back title is the title of the screen under the top. A null title becomes an empty
    // string because the bar treats null as no back button, so with two or more screens the button
    // is offered.
    const QString backTitle = stack.size() > 1 ? stack.at(stack.size() - 2)->title() : QString();
    m_bar->showItem(top ? top->navigationItem() : nullptr, top ? top->title() : QString(),
                    stack.size() > 1 ? (backTitle.isNull() ? QStringLiteral("") : backTitle) : QString());
}

int NavigationController::barHeight() const
{
    // At least 1, because a scroll distance in pixels is divided by this height.
    return std::max(1, m_bar->sizeHint().height());
}

bool NavigationController::isNavigationBarHidden() const
{
    // Only a fully collapsed bar counts as hidden; a bar halfway out still shows.
    return m_barCollapse >= 1.0;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated, double duration)
{
    // A new request replaces any running bar animation.
    stopBarMotion();
    const double from = m_barCollapse;
    const double to = hidden ? 1.0 : 0.0;
    // Without animation, when already at the target, or while the view is not visible, the
    // collapse jumps straight to the end.
    if (!animated || from == to || !isViewLoaded() || !view()->isVisible()) {
        setBarCollapse(to);
        return;
    }
    m_barMotion = new QObject(this);
    Animator::animate(
        m_barMotion, AnimationOptions{duration, 0.0, AnimationCurve::EaseOut},
        [this, from, to](double progress) { setBarCollapse(Animator::interpolate(from, to, progress)); },
        [this](bool) { stopBarMotion(); });
}

void NavigationController::stopBarMotion()
{
    // Deleting the context ends its animation; deleting null does nothing.
    delete m_barMotion;
    m_barMotion = nullptr;
}

void NavigationController::setBarCollapse(double collapse)
{
    // Scroll deltas can overshoot, so the collapse is kept within 0..1, and an unchanged value
    // does no layout.
    collapse = std::clamp(collapse, 0.0, 1.0);
    if (collapse == m_barCollapse)
        return;
    m_barCollapse = collapse;
    // Resizing the followed area may move its position: that is not the user scrolling.
    m_scrollFollower.ignoreScrollingDuring([this] { layoutContents(); });
}

void NavigationController::settleBar()
{
    // Only a partly collapsed bar moves: at 0.6 it hides, at 0.4 it shows.
    if (m_barCollapse > 0.0 && m_barCollapse < 1.0)
        setNavigationBarHidden(m_barCollapse >= 0.5, true);
}

void NavigationController::setContentExtendsUnderBar(bool extends)
{
    m_contentExtendsUnderBar = extends;
    layoutContents();
}

void NavigationController::layoutContents()
{
    if (!isViewLoaded())
        return;
    const QRect area = view()->rect();
    const int height = m_bar->sizeHint().height();
    // With a 44-pixel bar at collapse 0.25, 33 pixels show and the bar sits at y = -11.
    const int shown = int(std::lround(height * (1.0 - m_barCollapse)));
    // A fully collapsed bar is hidden rather than left off-screen.
    m_bar->setVisible(shown > 0);
    m_bar->setGeometry(0, shown - height, area.width(), height);
    // Raised so that sliding screens pass under it.
    m_bar->raise();
    // A transparent bar floats over the screen, which then reaches up to the top.
    const int top = (m_contentExtendsUnderBar || m_bar->appearance().transparent) ? 0 : shown;
    // Only the shown top is laid out; other screens keep their last frames.
    if (m_shownTop && m_shownTop->isViewLoaded())
        m_shownTop->view()->setGeometry(0, top, area.width(), qMax(0, area.height() - top));
}

void NavigationController::viewDidLayoutSubviews()
{
    layoutContents();
}

void NavigationController::followScrollView(QAbstractScrollArea *area, const ScrollFollowOptions &options)
{
    m_scrollFollower.follow(area, options);
}

void NavigationController::stopFollowingScrollView()
{
    m_scrollFollower.stop();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    // Only events on the container count. A mouse back-button press pops when there is a screen to
    // pop; everything else goes to the base class.
    if (isViewLoaded() && watched == view()) {
        const bool backButton = event->type() == QEvent::MouseButtonPress
                                && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
        if (backButton && viewControllers().size() > 1) {
            popViewController(true);
            // The press is consumed and goes no further.
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

} // namespace platform
