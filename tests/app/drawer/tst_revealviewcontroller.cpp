/*
 * Drives the reveal container, whose front screen slides aside to uncover a rear screen on the
 * left or a right screen. It is moved by toggles, direct position changes, simulated finger
 * gestures, window mouse and key events, segues and delegate callbacks. The screen size is fixed
 * at 390 by 844 for the whole case, which gives the numbers the tests expect: with the rear
 * revealed the front rests at 260, the rear and right slots are 320 wide, and a drag stops at 320.
 * Animator runs instantly unless a test switches it to manual mode; time then moves only through
 * advance or finishAll, and cleanup restores instant mode.
 */
#include "GestureDriver.h"
#include "TestEnvironment.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/drawer/PVRevealViewControllerDelegate.h"
#include "app/drawer/PVRevealViewControllerSeguePushController.h"
#include "app/drawer/PVRevealViewControllerSegueSetController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <QPushButton>

using platform::Animator;
using platform::StatusBarStyle;
using platform::ViewController;

namespace {

// A view controller whose view is a plain widget filled with one colour, and which reports a
// chosen status bar style. The view is made only when loadView runs, so isViewLoaded shows whether
// the container has asked for it.
class ColorScreen : public ViewController
{
    Q_OBJECT

public:
    explicit ColorScreen(QColor color = Qt::white, StatusBarStyle style = StatusBarStyle::Default)
        : m_color(color)
        , m_style(style)
    {
    }
    StatusBarStyle preferredStatusBarStyle() const override { return m_style; }

protected:
    void loadView() override
    {
        auto *view = new QWidget;
        // Without auto-fill, the palette's Window colour set below would not be painted behind the
        // widget.
        view->setAutoFillBackground(true);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, m_color);
        view->setPalette(palette);
        setView(view);
    }

private:
    QColor m_color;
    StatusBarStyle m_style;
};

// Turns each delegate callback into a short text event in arrival order, so a test can compare the
// whole sequence as a list. Positions and child operations are written as their integer values, as
// in "willMove 5".
class RecordingDelegate : public QObject, public PVRevealViewControllerDelegate
{
    Q_OBJECT

public:
    QStringList events;

    void revealControllerWillMoveToPosition(PVRevealViewController *, RevealPosition p) override
    {
        events << QStringLiteral("willMove %1").arg(qint64(p));
    }
    void revealControllerDidMoveToPosition(PVRevealViewController *, RevealPosition p) override
    {
        events << QStringLiteral("didMove %1").arg(qint64(p));
    }
    void revealControllerWillAddViewController(PVRevealViewController *, ViewController *, ChildOperation op,
                                               bool) override
    {
        events << QStringLiteral("willAdd %1").arg(int(op));
    }
    void revealControllerDidAddViewController(PVRevealViewController *, ViewController *, ChildOperation op,
                                              bool) override
    {
        events << QStringLiteral("didAdd %1").arg(int(op));
    }
    void revealControllerPanGestureBegan(PVRevealViewController *) override { events << QStringLiteral("panBegan"); }
    void revealControllerPanGestureBeganFromLocationProgress(PVRevealViewController *, double, double) override
    {
        events << QStringLiteral("panBeganFrom");
    }
    void revealControllerPanGestureEndedToLocationProgressOverProgress(PVRevealViewController *, double location,
                                                                       double progress, double overProgress) override
    {
        // arg formats doubles in general form, so whole values print without decimals, as in
        // "panEndedAt 260 1 0".
        events << QStringLiteral("panEndedAt %1 %2 %3").arg(location).arg(progress).arg(overProgress);
    }
    void revealControllerPanGestureEnded(PVRevealViewController *) override { events << QStringLiteral("panEnded"); }
};

// A container on screen with plain rear and front screens (it makes its recognisers as it loads).
struct Drawer
{
    // Guarded pointers let a test see when a screen has been destroyed; rear is null when the
    // drawer is built without one.
    QPointer<ColorScreen> rear;
    QPointer<ColorScreen> front;
    PVRevealViewController *container;

    // A position other than closed is set before the view is first requested, so the drawer starts
    // there and does not animate to it.
    explicit Drawer(bool withRear = true, RevealPosition before = RevealPosition::closed)
        : rear(withRear ? new ColorScreen(QColor(20, 40, 90), StatusBarStyle::LightContent) : nullptr)
        , front(new ColorScreen(Qt::white, StatusBarStyle::DarkContent))
        , container(new PVRevealViewController(rear, front))
    {
        if (before != RevealPosition::closed)
            container->setFrontViewPosition(before);
        container->view()->show();
    }
    // The container is deleted with the Drawer; the screens are reached only through the guarded
    // pointers above.
    ~Drawer() { delete container; }

    PVRevealView *view() const { return container->contentView(); }
    int frontX() const { return view()->frontView()->x(); }
    RevealPosition position() const { return container->frontViewPosition(); }
    // True only when the content view has a rear slot, the rear screen has made its view and that
    // view is visible.
    bool rearDeployed() const { return view()->rearView() && rear->isViewLoaded() && rear->view()->isVisible(); }
    // Makes a fresh gesture driver aimed at the content view on each call.
    GestureDriver finger() const { return GestureDriver(view()); }
    // A point on the front screen, whereever it stands.
    QPointF onFront(double x = 50) const { return QPointF(frontX() + x, 400); }
};

} // namespace

class RevealViewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every expected coordinate below is measured against this 390 by 844 screen.
    void initTestCase() { platform::ScreenMetrics::setScreenSize(QSizeF(390, 844)); }
    // A test that switches to manual animation would otherwise leave it on for the tests that
    // follow.
    void cleanup() { Animator::setMode(Animator::Mode::Instant); }

    // A fresh drawer is closed with only the front deployed. The rear screen is already parented
    // to the container but its view is never loaded, and the front slot carries a shadow path.
    void loadsClosedWithOnlyTheFrontInPlace()
    {
        Drawer drawer;
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QCOMPARE(drawer.view()->size(), QSize(390, 844));
        QCOMPARE(drawer.frontX(), 0);
        QCOMPARE(drawer.front->view()->parentWidget(), drawer.view()->frontView());
        QVERIFY(drawer.front->isVisible());
        QVERIFY(!drawer.view()->rearView());
        QVERIFY(!drawer.rear->isViewLoaded());
        QCOMPARE(drawer.front->parentViewController(), drawer.container);
        QCOMPARE(drawer.rear->parentViewController(), drawer.container);
        QVERIFY(!drawer.view()->shadowPath().isEmpty());
    }

    // The first toggle moves the front to 260, deploys a 320-wide rear and lays a translucent
    // black overlay over the front's view. The second toggle closes the drawer and detaches both
    // the overlay and the rear view.
    void toggleOpensWithOverlayAndClosesAgain()
    {
        Drawer drawer;
        drawer.container->revealToggle();
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        QCOMPARE(drawer.frontX(), 260);
        QVERIFY(drawer.rearDeployed());
        QCOMPARE(drawer.view()->rearView()->geometry(), QRect(0, 0, 320, 844));
        QPointer<QWidget> overlay = drawer.container->frontOverlayView();
        QVERIFY(overlay);
        QCOMPARE(overlay->parentWidget(), drawer.front->view());
        QCOMPARE(overlay->geometry(), drawer.front->view()->rect());
        // Black at alpha 0.1 covers the front while the rear is shown.
        QCOMPARE(overlay->palette().color(QPalette::Window), QColor::fromRgbF(0, 0, 0, 0.1f));

        drawer.container->revealToggle();
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QCOMPARE(drawer.frontX(), 0);
        QVERIFY(!overlay->parentWidget());
        QVERIFY(!drawer.view()->rearView());
        QVERIFY(!drawer.rear->view()->parentWidget());

        drawer.container->revealToggle();
        // The third toggle opens again with the same overlay object, and a tap on the front then
        // closes the drawer.
        QCOMPARE(drawer.container->frontOverlayView(), overlay.data()); // made once, then reused
        drawer.finger().tap(drawer.onFront(30));                        // the overlay's button takes the tap
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QVERIFY(!overlay->parentWidget());
    }

    // Resizing the container's view while it is open resizes the overlay and its full-size button
    // with the front view, here to 500 by 700.
    void overlayFollowsTheFrontScreensSize()
    {
        Drawer drawer;
        drawer.container->revealToggle();
        drawer.container->view()->resize(500, 700);
        QWidget *overlay = drawer.container->frontOverlayView();
        QCOMPARE(overlay->geometry(), QRect(0, 0, 500, 700));
        QCOMPARE(overlay->findChild<QPushButton *>()->geometry(), QRect(0, 0, 500, 700));
    }

    // With no rear screen the left toggle does nothing and makes no overlay. The right toggle also
    // stays closed, because no right screen was set.
    void withoutRearScreenToggleStaysClosedAndUncovered()
    {
        Drawer drawer(false);
        drawer.container->revealToggle();
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QVERIFY(!drawer.container->frontOverlayView());
        drawer.container->rightRevealToggle();
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QCOMPARE(drawer.frontX(), 0);
    }

    // A right screen is uncovered by moving the front to -260, in a 320-wide slot aligned to the
    // right edge at x 390 - 320 = 70. The rear is not deployed meanwhile, and a second right
    // toggle closes the drawer and removes the slot.
    void rightScreenUncoversToTheLeft()
    {
        Drawer drawer;
        QPointer<ColorScreen> right = new ColorScreen(Qt::red);
        drawer.container->setRightViewController(right);
        drawer.container->rightRevealToggle();
        QCOMPARE(drawer.position(), RevealPosition::rightRevealed);
        QCOMPARE(drawer.frontX(), -260);
        QCOMPARE(drawer.view()->rightView()->geometry(), QRect(390 - 320, 0, 320, 844));
        QCOMPARE(right->view()->parentWidget(), drawer.view()->rightView());
        QVERIFY(!drawer.view()->rearView());
        drawer.container->rightRevealToggle();
        QCOMPARE(drawer.frontX(), 0);
        QVERIFY(!drawer.view()->rightView());
    }

    // With hierarchical presentation the rear is deployed even when the drawer is closed. The
    // front slot starts below 44 plus the 20 of the status bar, so its height is 844 - 64 = 780.
    void hierarchicalFrontStartsBelowTheBars()
    {
        platform::ScreenMetrics::setStatusBarHeight(20);
        PVRevealViewController container(new ColorScreen, new ColorScreen);
        container.setPresentFrontViewHierarchically(true);
        container.view()->show();
        QVERIFY(container.contentView()->rearView()); // deployed at every position
        container.setFrontViewPosition(RevealPosition::closed, true);
        QCOMPARE(container.contentView()->frontView()->geometry(), QRect(0, 44 + 20, 390, 844 - 64));
        // The status bar height is global, so it is put back for the tests that follow.
        platform::ScreenMetrics::setStatusBarHeight(0);
    }

    // In manual mode the position reports the target as soon as a move starts. A second toggle
    // made during that move is queued, and the rear slot stays until the closing move has
    // finished.
    void positionReadsTheTargetWhileMovingAndTogglesQueue()
    {
        Drawer drawer;
        Animator::setMode(Animator::Mode::Manual);
        drawer.container->revealToggle();
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        QVERIFY(drawer.rearDeployed()); // uncovered as soon as the opening move starts
        // 0.05 seconds into the opening move, the front stands strictly between 0 and 260.
        Animator::advance(0.05);
        QVERIFY2(drawer.frontX() > 0 && drawer.frontX() < 260, qPrintable(QString::number(drawer.frontX())));

        drawer.container->revealToggle(); // waits for the opening move
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        // This step completes the opening move and starts the queued close.
        Animator::advance(0.3);
        QCOMPARE(drawer.position(), RevealPosition::closed); // the second toggle now runs
        QVERIFY(drawer.view()->rearView());                  // removed only once closed
        Animator::advance(0.3);
        QCOMPARE(drawer.frontX(), 0);
        QVERIFY(!drawer.view()->rearView());
    }

    // A position set before the view loads is shown at once, with the front already at 260 and the
    // rear deployed.
    void positionSetBeforeLoadingShowsOpenAtOnce()
    {
        Drawer drawer(true, RevealPosition::rearRevealed);
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        QCOMPARE(drawer.frontX(), 260);
        QVERIFY(drawer.rearDeployed());
    }

    // A slow release settles by distance against half the reveal width, 260 / 2 = 130: 131 opens
    // and 130 closes, so the drag must go strictly past half. From open, a release at 200 stays
    // open and one at 100 closes.
    void releaseSettlesByDistanceAndSpeed_data()
    {
        QTest::addColumn<bool>("startOpen");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("speed"); // 0: a slow release
        QTest::addColumn<bool>("bounceBack");
        QTest::addColumn<bool>("stableDrag");
        QTest::addColumn<RevealPosition>("expected");
        QTest::addColumn<int>("expectedX");
        const auto closed = RevealPosition::closed;
        const auto open = RevealPosition::rearRevealed;
        const auto fully = RevealPosition::rearRevealedFully;
        QTest::newRow("slow 131 opens") << false << 131.0 << 0.0 << true << false << open << 260;
        QTest::newRow("slow 130 closes") << false << 130.0 << 0.0 << true << false << closed << 0;
        // Past the reveal width, a slow release with bounce-back on returns closed. With stable
        // drag and no bounce-back, a release past 290 stays fully open at 320, and one below 290
        // settles open at 260.
        QTest::newRow("slow beyond the width bounces back") << false << 300.0 << 0.0 << true << false << closed << 0;
        QTest::newRow("stable drag beyond 290 stays fully open")
            << false << 300.0 << 0.0 << false << true << fully << 320;
        QTest::newRow("stable drag below 290 opens") << false << 280.0 << 0.0 << false << true << open << 260;
        // Above 250 points per second a release settles in the direction of the move, whatever the
        // distance; exactly 250 still counts as slow.
        QTest::newRow("flick at 1000 opens from 130") << false << 130.0 << 1000.0 << true << false << open << 260;
        QTest::newRow("exactly 250 is no flick") << false << 100.0 << 250.0 << true << false << closed << 0;
        QTest::newRow("just over 250 is a flick") << false << 100.0 << 251.0 << true << false << open << 260;
        QTest::newRow("flick towards closing") << true << -40.0 << 1000.0 << true << false << closed << 0;
        QTest::newRow("open, released at 200 stays open") << true << -60.0 << 0.0 << true << false << open << 260;
        QTest::newRow("open, released at 100 closes") << true << -160.0 << 0.0 << true << false << closed << 0;
        QTest::newRow("open, dragged past the left edge") << true << -400.0 << 0.0 << true << false << closed << 0;
    }

    // A speed of 0 selects a slow drag and any other value a flick at that speed.
    void releaseSettlesByDistanceAndSpeed()
    {
        QFETCH(bool, startOpen);
        QFETCH(double, dx);
        QFETCH(double, speed);
        QFETCH(bool, bounceBack);
        QFETCH(bool, stableDrag);
        QFETCH(RevealPosition, expected);
        QFETCH(int, expectedX);
        Drawer drawer(true, startOpen ? RevealPosition::rearRevealed : RevealPosition::closed);
        drawer.container->setBounceBackOnOverdraw(bounceBack);
        drawer.container->setStableDragOnOverdraw(stableDrag);
        GestureDriver finger = drawer.finger();
        if (speed == 0.0)
            finger.slowDrag(drawer.onFront(), dx);
        else
            finger.flick(drawer.onFront(), dx, speed);
        QCOMPARE(drawer.position(), expected);
        QCOMPARE(drawer.frontX(), expectedX);
        // Once settled, the rear is deployed exactly when the drawer is not closed, and the
        // content view is not left ignoring mouse events.
        QCOMPARE(drawer.rearDeployed(), expected != RevealPosition::closed);
        QVERIFY(!drawer.view()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // With toggle animation type 1, the rest of a flick's move takes distance over speed: 130
    // points at 1000 per second is 0.13 seconds. So at 0.12 seconds the front has not arrived, and
    // at 0.131 seconds it has.
    void flickMovesForTheRemainingDistanceOverTheSpeed()
    {
        Drawer drawer;
        drawer.container->setToggleAnimationType(1);
        Animator::setMode(Animator::Mode::Manual);
        drawer.finger().flick(drawer.onFront(), 130, 1000); // 130 points left at 1000 per second
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        Animator::advance(0.12);
        QVERIFY(drawer.frontX() < 260);
        Animator::advance(0.011);
        QCOMPARE(drawer.frontX(), 260);
    }

    // Up to 260 the front follows the finger one to one, and the rear slides from -40 towards 0 in
    // proportion: -40 × (1 - 130/260) = -20, and 200 gives about -9. Past 260 the rows gain half
    // the excess, 260 + (300 - 260) / 2 = 280, and stop at 320 from 380 on. Stable drag follows
    // one to one up to the same 320 limit.
    void dragFollowsTheFingerWithResistance_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("stableDrag");
        QTest::addColumn<int>("frontX");
        QTest::addColumn<int>("rearX");
        QTest::newRow("half way") << 130.0 << false << 130 << -20;
        QTest::newRow("200") << 200.0 << false << 200 << -9;
        QTest::newRow("300 meets resistance") << 300.0 << false << 280 << 0;
        QTest::newRow("380 reaches the extreme") << 380.0 << false << 320 << 0;
        QTest::newRow("1000 stays at the extreme") << 1000.0 << false << 320 << 0;
        QTest::newRow("stable 300") << 300.0 << true << 300 << 0;
        QTest::newRow("stable 380") << 380.0 << true << 320 << 0;
    }

    // Positions are checked in the middle of the gesture, before release, so the reported position
    // is still closed. The finger starts 20 points into the front and moves in two timed steps.
    void dragFollowsTheFingerWithResistance()
    {
        QFETCH(double, offset);
        QFETCH(bool, stableDrag);
        QFETCH(int, frontX);
        QFETCH(int, rearX);
        Drawer drawer;
        drawer.container->setStableDragOnOverdraw(stableDrag);
        GestureDriver finger = drawer.finger();
        const QPointF start = drawer.onFront(20);
        finger.press(start, 0);
        finger.move(start + QPointF(offset / 2, 0), 200);
        finger.move(start + QPointF(offset, 0), 400);
        QCOMPARE(drawer.frontX(), frontX);
        QCOMPARE(drawer.view()->rearView()->x(), rearX);
        QVERIFY(drawer.rearDeployed()); // uncovered from the first step to the right
        QCOMPARE(drawer.position(), RevealPosition::closed);
        finger.release(start + QPointF(offset, 0), 900);
    }

    // The first move decides the pan: 6 points sideways commits to a drag, 6 points down leaves
    // the gesture to the screen, and 5 points down decides nothing yet, so the later sideways
    // motion still drags.
    void panDecidesItsDirectionFirst_data()
    {
        QTest::addColumn<QPointF>("firstStep");
        QTest::addColumn<bool>("drags");
        QTest::newRow("6 sideways first keeps the drag") << QPointF(6, 0) << true;
        QTest::newRow("6 down first leaves it to the screen") << QPointF(0, 6) << false;
        QTest::newRow("5 down decides nothing yet") << QPointF(0, 5) << true;
    }

    // After the first step the finger moves 100 right and 60 down, so only the first step
    // separates the rows.
    void panDecidesItsDirectionFirst()
    {
        QFETCH(QPointF, firstStep);
        QFETCH(bool, drags);
        Drawer drawer;
        GestureDriver finger = drawer.finger();
        const QPointF start = drawer.onFront();
        finger.press(start, 0);
        finger.move(start + firstStep, 50);
        finger.move(start + QPointF(100, 60), 150); // then far both ways
        finger.move(start + QPointF(110, 60), 200);
        QCOMPARE(drawer.frontX() > 0, drags);
        finger.release(start + QPointF(100, 60), 700);
    }

    // Real mouse events on the exposed window: a press at x 40 dragged to 240 opens the drawer. A
    // click at 300 falls on the front, which now starts at 260, and closes it.
    void windowMouseOpensAndClosesTheDrawer()
    {
        Drawer drawer;
        QVERIFY(QTest::qWaitForWindowExposed(drawer.container->view(), TestWait::limitMs));
        QWindow *window = drawer.container->view()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(40, 400));
        for (int x = 60; x <= 240; x += 20)
            QTest::mouseMove(window, QPoint(x, 400), 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(240, 400), 20);
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 400));
        QCOMPARE(drawer.position(), RevealPosition::closed);
    }

    // A tap on the closed front changes nothing, while a tap on the open front closes the drawer
    // and returns it to 0.
    void tapClosesOnlyAnOpenDrawer()
    {
        Drawer drawer;
        drawer.finger().tap(drawer.onFront());
        QCOMPARE(drawer.position(), RevealPosition::closed);
        drawer.container->setFrontViewPosition(RevealPosition::rearRevealed);
        drawer.finger().tap(drawer.onFront());
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QCOMPARE(drawer.frontX(), 0);
    }

    // The keys that go back one screen close the open drawer, as a tap beside it does, and leave
    // the front's stack alone.
    void keysThatGoBackCloseTheOpenDrawer_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }

    // The front is a navigation stack two screens deep. If the stack handled the back key it would
    // drop to one screen, so a size of 2 afterwards shows the drawer took the key.
    void keysThatGoBackCloseTheOpenDrawer()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto *stack = new platform::NavigationController(new ColorScreen);
        stack->pushViewController(new ColorScreen, false);
        platform::Window window;
        window.setRootViewController(new PVRevealViewController(new ColorScreen(Qt::darkBlue), stack));
        window.resize(390, 844);
        window.show();
        // Key events are sent to the window, so the test waits for it to be active and not only
        // exposed.
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));
        auto *container = qobject_cast<PVRevealViewController *>(window.rootViewController());
        container->revealToggle();
        QCOMPARE(container->frontViewPosition(), RevealPosition::rearRevealed);

        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(container->frontViewPosition(), RevealPosition::closed);
        QCOMPARE(container->contentView()->frontView()->x(), 0);
        QCOMPARE(stack->viewControllers().size(), 2);
    }

    // A drag made while the opening move still runs leaves no trace: once all moves finish, the
    // drawer is open at 260.
    void gesturesWaitForTheQueueAndTogglesWaitForDrags()
    {
        Drawer drawer;
        Animator::setMode(Animator::Mode::Manual);
        drawer.container->revealToggle();
        drawer.finger().slowDrag(drawer.onFront(), -200); // the opening move still runs
        Animator::finishAll();
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        QCOMPARE(drawer.frontX(), 260);

        drawer.container->revealToggle();
        Animator::finishAll();
        Animator::setMode(Animator::Mode::Instant);
        // Instant mode is used for the second half, so the toggle made during the drag is held
        // back by the drag itself and not by an animation.
        GestureDriver finger = drawer.finger();
        const QPointF start = drawer.onFront();
        finger.press(start, 0);
        finger.move(start + QPointF(60, 0), 100);
        drawer.container->revealToggle(); // waits for the drag
        QCOMPARE(drawer.position(), RevealPosition::closed);
        finger.move(start + QPointF(100, 0), 200);
        finger.release(start + QPointF(100, 0), 800); // settles closed, then the toggle opens
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
        QCOMPARE(drawer.frontX(), 260);
    }

    // With a 20-point border width, only a press within 20 points of the front's left edge starts
    // a drag: 15 opens the drawer and 25 does not.
    void dragStartsOnlyInTheEdgeStrip_data()
    {
        QTest::addColumn<double>("startX");
        QTest::addColumn<RevealPosition>("expected");
        QTest::newRow("inside the strip") << 15.0 << RevealPosition::rearRevealed;
        QTest::newRow("outside the strip") << 25.0 << RevealPosition::closed;
    }

    void dragStartsOnlyInTheEdgeStrip()
    {
        QFETCH(double, startX);
        QFETCH(RevealPosition, expected);
        Drawer drawer;
        drawer.container->setDraggableBorderWidth(20);
        drawer.finger().slowDrag(drawer.onFront(startX), 200);
        QCOMPARE(drawer.position(), expected);
    }

    // Without a rear screen a rightward drag leaves the front where it is.
    void withoutRearScreenNoDragToTheRight()
    {
        Drawer drawer(false);
        drawer.finger().slowDrag(drawer.onFront(), 200);
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QCOMPARE(drawer.frontX(), 0);
    }

    // The pan notifications open with panBegan and then panBeganFrom. They close with the ended-at
    // report immediately before panEnded. A 260 drag ends at location 260 with progress 260 / 260
    // = 1 and an overprogress of 0.
    void dragNotificationsComeInOrder()
    {
        Drawer drawer;
        RecordingDelegate delegate;
        drawer.container->setDelegate(&delegate);
        drawer.finger().slowDrag(drawer.onFront(), 260);
        QCOMPARE(delegate.events.mid(0, 2), (QStringList{QStringLiteral("panBegan"), QStringLiteral("panBeganFrom")}));
        QVERIFY(delegate.events.contains(QStringLiteral("panEndedAt 260 1 0")));
        QCOMPARE(delegate.events.indexOf(QStringLiteral("panEndedAt 260 1 0")) + 1,
                 delegate.events.indexOf(QStringLiteral("panEnded")));
    }

    // From open, a push moves, then swaps the front, then moves again, with each step reported
    // before and after it. From closed, only the swap is reported.
    void pushRunsItsThreeStepsInOrder_data()
    {
        QTest::addColumn<RevealPosition>("start");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("from open") << RevealPosition::rearRevealed
                                   << QStringList{QStringLiteral("willMove 5"), QStringLiteral("didMove 5"),
                                                  QStringLiteral("willAdd 2"),  QStringLiteral("didAdd 2"),
                                                  QStringLiteral("willMove 3"), QStringLiteral("didMove 3")};
        QTest::newRow("from closed") << RevealPosition::closed
                                     << QStringList{QStringLiteral("willAdd 2"), QStringLiteral("didAdd 2")};
    }

    // After the push the new screen is the front and the drawer is closed. The old front, watched
    // only through a guarded pointer, is destroyed later, so QTRY waits for it.
    void pushRunsItsThreeStepsInOrder()
    {
        QFETCH(RevealPosition, start);
        QFETCH(QStringList, events);
        Drawer drawer(true, start);
        RecordingDelegate delegate;
        drawer.container->setDelegate(&delegate);
        QPointer<ColorScreen> oldFront = drawer.front;
        auto *next = new ColorScreen(Qt::yellow);
        drawer.container->pushFrontViewController(next, true);
        QCOMPARE(delegate.events, events);
        QCOMPARE(drawer.container->frontViewController(), next);
        QCOMPARE(drawer.position(), RevealPosition::closed);
        QCOMPARE(next->view()->parentWidget(), drawer.view()->frontView());
        QTRY_VERIFY(!oldFront); // let go with its view
    }

    // Setting the current front again reports the add and leaves its view in place. The next
    // toggle still runs, so this step does not stall the queue.
    void replacingWithTheSameScreenChangesNoViewButAdvances()
    {
        Drawer drawer;
        RecordingDelegate delegate;
        drawer.container->setDelegate(&delegate);
        QWidget *frontView = drawer.front->view();
        drawer.container->setFrontViewController(drawer.front, true);
        QCOMPARE(delegate.events, (QStringList{QStringLiteral("willAdd 2"), QStringLiteral("didAdd 2")}));
        QCOMPARE(frontView->parentWidget(), drawer.view()->frontView());
        drawer.container->revealToggle(); // the queue moved on
        QCOMPARE(drawer.position(), RevealPosition::rearRevealed);
    }

    // Partway through an animated replacement both views sit in the front slot and the new one
    // carries a graphics effect. Once the replacement finishes, the new view fills the slot
    // without an effect and the old screen is destroyed.
    void animatedReplacementCrossDissolves()
    {
        Drawer drawer;
        Animator::setMode(Animator::Mode::Manual);
        QPointer<ColorScreen> oldFront = drawer.front;
        auto *next = new ColorScreen(Qt::green);
        drawer.container->setFrontViewController(next, true);
        Animator::advance(0.1);
        QCOMPARE(oldFront->view()->parentWidget(), drawer.view()->frontView());
        QCOMPARE(next->view()->parentWidget(), drawer.view()->frontView());
        QVERIFY(next->view()->graphicsEffect());
        Animator::advance(0.2);
        QCOMPARE(next->view()->geometry(), drawer.view()->frontView()->rect());
        QVERIFY(!next->view()->graphicsEffect());
        QTRY_VERIFY(!oldFront);
    }

    // The container built from the storyboard has no screens until its view loads. Loading
    // installs the screens registered under pv_rear and pv_front: a rear whose view stays
    // unloaded, and a front deployed in the front slot.
    void seguesInstallAndPushScreens()
    {
        auto &storyboard = platform::Storyboard::main();
        storyboard.registerScreen(QStringLiteral("DrawerRear"), [] { return new ColorScreen(Qt::blue); });
        storyboard.registerScreen(QStringLiteral("DrawerFront"), [] { return new ColorScreen(Qt::white); });
        const auto setController = platform::Storyboard::kind<PVRevealViewControllerSegueSetController>();
        storyboard.registerSegue(QStringLiteral("pv_rear"), QStringLiteral("DrawerRear"), setController);
        storyboard.registerSegue(QStringLiteral("pv_front"), QStringLiteral("DrawerFront"), setController);
        storyboard.registerSegue(QStringLiteral("pv_other"), QStringLiteral("DrawerFront"), setController);
        storyboard.registerSegue(QStringLiteral("showFeed"), QStringLiteral("DrawerFront"),
                                 platform::Storyboard::kind<PVRevealViewControllerSeguePushController>());

        std::unique_ptr<PVRevealViewController> container(PVRevealViewController::fromStoryboard());
        QVERIFY(!container->rearViewController());
        container->view();
        ViewController *rear = container->rearViewController();
        ViewController *front = container->frontViewController();
        QVERIFY(rear && front);
        QCOMPARE(front->view()->parentWidget(), container->contentView()->frontView());
        QVERIFY(!rear->isViewLoaded());

        // A set segue with another identifier leaves the front screen in place.
        container->performSegue(QStringLiteral("pv_other"));
        QCOMPARE(container->frontViewController(), front);

        // A push segue performed from the rear screen reaches the container and replaces the
        // front, and the new front finds the container through revealViewController.
        rear->performSegue(QStringLiteral("showFeed"), 0);
        QVERIFY(container->frontViewController() != front);
        QCOMPARE(revealViewController(container->frontViewController()), container.get());
    }

    // revealViewController searches from a screen's parent upward. A nested child or the front
    // finds the container, while the container itself and a screen with no parent find nothing.
    void lookupStartsFromTheParent()
    {
        Drawer drawer;
        auto *nested = new ViewController;
        drawer.front->addChildViewController(nested);
        QCOMPARE(revealViewController(nested), drawer.container);
        QCOMPARE(revealViewController(drawer.front), drawer.container);
        QCOMPARE(revealViewController(drawer.container), nullptr);
        ViewController loose;
        QCOMPARE(revealViewController(&loose), nullptr);
    }

    // The resolved status bar style follows the uncovered screen: the front's dark content when
    // closed, the rear's light content when open.
    void statusBarFollowsTheUncoveredScreen()
    {
        Drawer drawer;
        QCOMPARE(drawer.container->resolvedStatusBarStyle(), StatusBarStyle::DarkContent);
        drawer.container->setFrontViewPosition(RevealPosition::rearRevealed);
        QCOMPARE(drawer.container->resolvedStatusBarStyle(), StatusBarStyle::LightContent);
    }

    // A reveal width of zero or NaN must still give finite positions. Opening leaves the front at
    // 0 with the rear at its -40 starting offset, and after a drag, setting closed returns the
    // front to 0.
    void degenerateWidthsStayFinite_data()
    {
        QTest::addColumn<double>("width");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("not a number") << std::nan("");
    }

    void degenerateWidthsStayFinite()
    {
        QFETCH(double, width);
        Drawer drawer;
        drawer.container->setRearViewRevealWidth(width);
        drawer.container->revealToggle();
        QCOMPARE(drawer.frontX(), 0);
        QCOMPARE(drawer.view()->rearView()->x(), -40);
        drawer.container->revealToggle();
        drawer.finger().slowDrag(drawer.onFront(), 100);
        drawer.container->setFrontViewPosition(RevealPosition::closed);
        QCOMPARE(drawer.frontX(), 0);
    }
};

APP_TEST_MAIN(RevealViewControllerTest)
#include "tst_revealviewcontroller.moc"
