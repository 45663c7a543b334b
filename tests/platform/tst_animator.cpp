/*
 * Exercises Animator's three clock modes. Instant finishes inside animate(), Manual moves only
 * when advance() is called, and Realtime runs on the event loop. It also checks the spring curve
 * through progressAt, that deleting the context drops an animation without any callbacks, and that
 * crossDissolve puts a new widget in an old one's place. Because the mode is global, cleanup
 * resets it after each test.
 */
#include "TestEnvironment.h"
#include "platform/ui/Animator.h"

#include <QWidget>

using namespace platform;

class AnimatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // setMode is shared global state, so without this reset a test's mode would carry into the
    // next test.
    void cleanup() { Animator::setMode(Animator::Mode::Instant); }

    void instantModeEndsInsideTheCall()
    {
        QObject context;
        QList<double> steps;
        int completions = 0;
        // A completion with false adds 100, so a final count of exactly 1 proves a single finished
        // callback.
        Animator::animate(
            &context, AnimationOptions{0.3, 0.1, AnimationCurve::Spring}, [&](double p) { steps << p; },
            [&](bool finished) { completions += finished ? 1 : 100; });
        // Instant mode reports only the final progress of 1.0, with no intermediate steps.
        QCOMPARE(steps, QList<double>{1.0});
        QCOMPARE(completions, 1);
        QCOMPARE(Animator::runningCount(), 0);
    }

    void manualClockShowsTheMoveUnderWay_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<double>("damping");
        QTest::newRow("ease-out") << int(AnimationCurve::EaseOut) << 1.0;
        QTest::newRow("linear") << int(AnimationCurve::Linear) << 1.0;
        QTest::newRow("critically damped spring") << int(AnimationCurve::Spring) << 1.0;
        QTest::newRow("stiff spring") << int(AnimationCurve::Spring) << 2.0;
    }

    void manualClockShowsTheMoveUnderWay()
    {
        QFETCH(int, curve);
        QFETCH(double, damping);
        Animator::setMode(Animator::Mode::Manual);
        QObject context;
        double progress = 0.0;
        int completions = 0;
        const AnimationOptions options{0.4, 0.1, AnimationCurve(curve), damping, 0.0};
        Animator::animate(
            &context, options, [&](double p) { progress = p; }, [&](bool) { ++completions; });
        // At 0.05 s the clock is still inside the 0.1 s delay given as the second option value.
        Animator::advance(0.05);
        QCOMPARE(progress, 0.0); // still in its delay
        // The clock is now at 0.25 s, which is 0.15 s into the 0.4 s move, so every curve is part
        // way along.
        Animator::advance(0.2);
        QVERIFY2(progress > 0.2 && progress < 1.0, qPrintable(QString::number(progress)));
        QCOMPARE(completions, 0);
        // Ten more steps take the clock to 0.75 s, past the 0.5 s end of delay plus duration.
        for (int i = 0; i < 10; ++i) {
            Animator::advance(0.05);
            QVERIFY(progress <= 1.0); // these curves never overshoot
        }
        QCOMPARE(progress, 1.0);
        QCOMPARE(completions, 1);
        QCOMPARE(Animator::runningCount(), 0);
    }

    void realtimeClockRunsToTheEnd()
    {
        Animator::setMode(Animator::Mode::Realtime);
        QObject context;
        double progress = 0.0;
        int completions = 0;
        Animator::animate(
            &context, AnimationOptions{0.05}, [&](double p) { progress = p; }, [&](bool) { ++completions; });
        QCOMPARE(completions, 0);
        // Completion did not happen synchronously; QTRY_COMPARE spins the event loop until the
        // realtime clock delivers it.
        QTRY_COMPARE(completions, 1);
        QCOMPARE(progress, 1.0);
    }

    void underdampedSpringOvershootsAndSettles()
    {
        // A damping of 0.3 is below the 1.0 the rows above call critically damped, so this spring
        // overshoots before settling.
        const AnimationOptions options{0.3, 0.0, AnimationCurve::Spring, 0.3, 0.0};
        double highest = 0.0;
        for (int i = 1; i < 100; ++i)
            highest = std::max(highest, Animator::progressAt(options, i / 100.0));
        QVERIFY(highest > 1.0);
        QCOMPARE(Animator::progressAt(options, 1.0), 1.0);
    }

    void goneContextDropsTheAnimation()
    {
        Animator::setMode(Animator::Mode::Manual);
        auto *context = new QObject;
        int calls = 0;
        Animator::animate(
            context, AnimationOptions{0.3}, [&](double) { ++calls; }, [&](bool) { ++calls; });
        // Deleting the context before any advance must drop the animation, so neither callback
        // runs.
        delete context;
        Animator::advance(1.0);
        QCOMPARE(calls, 0);
        QCOMPARE(Animator::runningCount(), 0);
    }

    void crossDissolveLeavesTheNewViewInPlace()
    {
        Animator::setMode(Animator::Mode::Manual);
        QWidget parent;
        parent.resize(200, 200);
        auto *oldView = new QWidget(&parent);
        oldView->setGeometry(10, 20, 100, 50);
        auto *newView = new QWidget;
        int completions = 0;
        // The new view takes the old view's parent and geometry at once, with a graphics effect
        // for the fade. finishAll detaches the old view without deleting it, hence the delete at
        // the end, and removes the effect.
        Animator::crossDissolve(oldView, newView, 0.25, [&](bool) { ++completions; });
        QCOMPARE(newView->parentWidget(), &parent);
        QCOMPARE(newView->geometry(), QRect(10, 20, 100, 50));
        QVERIFY(newView->graphicsEffect());
        Animator::finishAll();
        QCOMPARE(completions, 1);
        QVERIFY(!oldView->parentWidget());
        QVERIFY(!newView->graphicsEffect());
        delete oldView;
    }
};

APP_TEST_MAIN(AnimatorTest)
#include "tst_animator.moc"
