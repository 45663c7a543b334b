/*
 * Exercises the pan and tap gesture recognisers on a shared window. A surface fills the window and
 * holds a button along its bottom 100 points. GestureDriver sends timed presses, moves and
 * releases, while one test sends real touch events through a test touch device. Each test counts
 * the recogniser's actionTriggered signals and reads its state, translation and velocity inside
 * them. Recognisers live on each test's stack, so they are destroyed before the next test attaches
 * new ones to the same surface.
 */
#include "GestureDriver.h"
#include "TestEnvironment.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QPushButton>
#include <QScrollArea>

using namespace platform;
using State = GestureRecognizer::State;

namespace {

// Delegate whose answers are fixed by two flags: allowBegin answers every shouldBegin question and
// allowTogether every simultaneity question.
struct Delegate : GestureRecognizerDelegate
{
    bool allowBegin = true;
    bool allowTogether = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer *) override { return allowBegin; }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer *, GestureRecognizer *) override
    {
        return allowTogether;
    }
};

// A view that handles touches itself, so no mouse events stand in for them.
class TouchTaker : public QWidget
{
public:
    using QWidget::QWidget;
    bool takes = false;

protected:
    bool event(QEvent *event) override
    {
        // With takes false the event goes to QWidget's own handling, which lets the second row
        // test mouse events standing in for the touches.
        if (takes
            && (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate
                || event->type() == QEvent::TouchEnd)) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

class GestureRecognizerTest : public QObject
{
    Q_OBJECT

    QWidget window;
    QWidget *surface = nullptr;
    // Both are set in initTestCase and owned by window through the parent chain.
    QPushButton *button = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        window.resize(400, 400);
        surface = new QWidget(&window);
        surface->setGeometry(0, 0, 400, 400);
        button = new QPushButton(QStringLiteral("Button"), surface);
        button->setGeometry(0, 300, 400, 100);
        window.show();
    }

    void panReportsTranslationAndVelocity()
    {
        PanGestureRecognizer pan;
        pan.attachTo(surface);
        QList<State> states;
        QList<QPointF> translations;
        QPointF releaseVelocity;
        connect(&pan, &GestureRecognizer::actionTriggered, this, [&] {
            states << pan.state();
            translations << pan.translation();
            if (pan.state() == State::Ended)
                releaseVelocity = pan.velocity();
        });
        GestureDriver finger(surface);
        // Worked example: the move to 108 does not begin the pan, but the move to 112 does, giving
        // Began at translation 12. The moves to 140 and 165 give Changed, and the release gives
        // Ended at 65.
        finger.drag({{{100, 100}, 1000},
                     {{108, 100}, 1010},
                     {{112, 100}, 1020},
                     {{140, 100}, 1120},
                     {{165, 100}, 1220},
                     {{165, 100}, 1220}});
        QCOMPARE(states, (QList<State>{State::Began, State::Changed, State::Changed, State::Ended}));
        QCOMPARE(translations.first(), QPointF(12, 0));
        QCOMPARE(translations.last(), QPointF(65, 0));
        // Velocity is 250 points per second: the last movement, from 140 to 165 between 1120 and
        // 1220 ms, is 25 points in 0.1 s.
        QCOMPARE(releaseVelocity, QPointF(250, 0));
        // After Ended, the recogniser is back in Possible, ready for the next gesture.
        QCOMPARE(pan.state(), State::Possible);
    }

    void touchScreenDragsToo_data()
    {
        QTest::addColumn<bool>("viewTakesTouches");
        QTest::newRow("view takes the touches") << true;
        QTest::newRow("mouse events stand in") << false;
    }

    void touchScreenDragsToo()
    {
        QFETCH(bool, viewTakesTouches);
        TouchTaker touchable(&window);
        touchable.takes = viewTakesTouches;
        touchable.setGeometry(0, 0, 200, 200);
        touchable.setAttribute(Qt::WA_AcceptTouchEvents);
        touchable.show();
        PanGestureRecognizer pan;
        pan.attachTo(&touchable);
        QList<State> states;
        QPointF translation;
        connect(&pan, &GestureRecognizer::actionTriggered, this, [&] {
            states << pan.state();
            translation = pan.translation();
        });
        // Static, so every row reuses one touch device instead of creating another.
        static QPointingDevice *device = QTest::createTouchDevice();
        QTest::touchEvent(&touchable, device).press(0, QPoint(20, 20));
        QTest::touchEvent(&touchable, device).move(0, QPoint(40, 20));
        QTest::touchEvent(&touchable, device).move(0, QPoint(70, 25));
        QTest::touchEvent(&touchable, device).release(0, QPoint(70, 25));
        // Both rows expect the same result: Began at the first move, Changed at the second and
        // Ended on release. The translation is 70-20 by 25-20, that is (50, 5).
        QCOMPARE(states, (QList<State>{State::Began, State::Changed, State::Ended}));
        QCOMPARE(translation, QPointF(50, 5));
    }

    void innerScrollAreaKeepsDragsAlongItsAxis_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("panBegins");
        QTest::newRow("sideways: the strip scrolls") << QPointF(60, 0) << false;
        QTest::newRow("down: the strip cannot") << QPointF(0, 60) << true;
    }

    void innerScrollAreaKeepsDragsAlongItsAxis()
    {
        QFETCH(QPointF, move);
        QFETCH(bool, panBegins);
        // A strip across the top 100 points of the surface with a 2000-wide child, so it can
        // scroll sideways but not vertically. The drag starts at (100, 50), inside the strip.
        QScrollArea strip(surface);
        strip.setGeometry(0, 0, 400, 100);
        auto *wide = new QWidget;
        wide->resize(2000, 80);
        strip.setWidget(wide);
        strip.show();
        PanGestureRecognizer pan;
        pan.attachTo(surface);
        bool began = false;
        connect(&pan, &GestureRecognizer::actionTriggered, this, [&] { began |= pan.state() == State::Began; });
        // Press at 0 ms, one 60-point move at 50 ms, and release at 60 ms at the same place.
        GestureDriver(surface).drag({{{100, 50}, 0}, {QPointF(100, 50) + move, 50}, {QPointF(100, 50) + move, 60}});
        QCOMPARE(began, panBegins);
    }

    void restingBeforeReleaseLeavesNoSpeed()
    {
        PanGestureRecognizer pan;
        pan.attachTo(surface);
        // Starts at (-1, -1) so that a pan which never ends fails the comparison.
        QPointF releaseVelocity(-1, -1);
        connect(&pan, &GestureRecognizer::actionTriggered, this, [&] {
            if (pan.state() == State::Ended)
                releaseVelocity = pan.velocity();
        });
        // The test expects this drag to rest before the release, so the speed read at Ended must
        // be exactly zero.
        GestureDriver(surface).slowDrag({50, 50}, 120);
        QCOMPARE(releaseVelocity, QPointF(0, 0));
    }

    void delegateDecides_data()
    {
        QTest::addColumn<bool>("allowBegin");
        QTest::addColumn<bool>("allowTogether");
        QTest::addColumn<int>("outerActions");
        QTest::addColumn<int>("innerActions");
        // Three actions are Began, Changed and Ended, for the two moves and the release below.
        QTest::newRow("inner wins alone") << true << false << 0 << 3;
        QTest::newRow("both run together") << true << true << 3 << 3;
        QTest::newRow("neither may begin") << false << false << 0 << 0;
    }

    void delegateDecides()
    {
        QFETCH(bool, allowBegin);
        QFETCH(bool, allowTogether);
        QFETCH(int, outerActions);
        QFETCH(int, innerActions);
        Delegate delegate;
        delegate.allowBegin = allowBegin;
        delegate.allowTogether = allowTogether;
        PanGestureRecognizer outer;
        PanGestureRecognizer inner;
        // The inner recogniser is on surface and the outer one on its parent window, and both
        // share one delegate.
        inner.attachTo(surface);
        outer.attachTo(&window);
        outer.setDelegate(&delegate);
        inner.setDelegate(&delegate);
        int outerCount = 0;
        int innerCount = 0;
        connect(&outer, &GestureRecognizer::actionTriggered, this, [&] { ++outerCount; });
        connect(&inner, &GestureRecognizer::actionTriggered, this, [&] { ++innerCount; });
        // The inner view's recogniser hears of the touch and begins first.
        GestureDriver(surface).drag({{{100, 100}, 0}, {{130, 100}, 10}, {{160, 100}, 20}, {{160, 100}, 30}});
        QCOMPARE(outerCount, outerActions);
        QCOMPARE(innerCount, innerActions);
    }

    void tapOnlyWhenTheTouchStays_data()
    {
        QTest::addColumn<QPointF>("releaseAt");
        QTest::addColumn<bool>("recognized");
        // Tolerance is ten points from the press: (106, 108) is sqrt(36 + 64) = 10 away and still
        // taps, while (100, 111) is 11 away and does not.
        QTest::newRow("still") << QPointF(100, 100) << true;
        QTest::newRow("within ten points") << QPointF(106, 108) << true;
        QTest::newRow("moved away") << QPointF(100, 111) << false;
    }

    void tapOnlyWhenTheTouchStays()
    {
        QFETCH(QPointF, releaseAt);
        QFETCH(bool, recognized);
        TapGestureRecognizer tap;
        tap.attachTo(surface);
        int taps = 0;
        // Only the Ended action counts as a tap.
        connect(&tap, &GestureRecognizer::actionTriggered, this, [&] { taps += tap.state() == State::Ended; });
        GestureDriver finger(surface);
        finger.drag({{{100, 100}, 0}, {releaseAt, 40}, {releaseAt, 50}});
        QCOMPARE(taps, recognized ? 1 : 0);
    }

    void buttonsKeepTheirTapsButLoseDrags()
    {
        TapGestureRecognizer tap;
        PanGestureRecognizer pan;
        tap.attachTo(surface);
        pan.attachTo(surface);
        int taps = 0;
        int pans = 0;
        int clicks = 0;
        connect(&tap, &GestureRecognizer::actionTriggered, this, [&] { ++taps; });
        connect(&pan, &GestureRecognizer::actionTriggered, this, [&] { ++pans; });
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        GestureDriver finger(surface);
        // (200, 350) is on the button, which spans y 300 to 400, so the button gets the click and
        // the tap recogniser reports nothing.
        finger.tap({200, 350});
        QCOMPARE(clicks, 1);
        QCOMPARE(taps, 0);
        // A drag across the button is taken by the pan. It adds no click and must not leave the
        // button held down.
        finger.drag({{{100, 350}, 5000}, {{150, 350}, 5050}, {{200, 350}, 5100}, {{200, 350}, 5150}});
        QVERIFY(pans > 0);
        QCOMPARE(clicks, 1);
        QVERIFY(!button->isDown());
    }
};

APP_TEST_MAIN(GestureRecognizerTest)
#include "tst_gesturerecognizer.moc"
