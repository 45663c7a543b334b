#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QWidget;

namespace platform {

enum class AnimationCurve { Linear, EaseOut, EaseInOut, Spring };

struct AnimationOptions
{
    double duration = 0.25; // seconds
    double delay = 0.0;     // seconds
    AnimationCurve curve = AnimationCurve::EaseOut;
    double springDamping = 1.0;  // 1 settles without overshoot, below 1 oscillates
    double springVelocity = 0.0; // initial speed, in whole distances per second
};

// Every animation of the app runs on this one clock. An animation is a step function that
// receives the curve's progress (0 at the start, 1 at the end; a spring may overshoot) and sets
// the animated values itself; its completion runs exactly once, when the last step has run.
// Tests switch the clock to Instant (every animation jumps to its end inside the call) or to
// Manual (time moves only through advance(), so a move can be observed under way).
class Animator : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Realtime, Instant, Manual };
    using Step = std::function<void(double progress)>;
    using Completion = std::function<void(bool finished)>;

    static void setMode(Mode mode);
    static Mode mode();
    // Moves every running animation on by the given time (Manual mode; also what the clock does).
    static void advance(double seconds);
    // Jumps every running animation to its end.
    static void finishAll();
    // Jumps the running animations of one context to their end.
    static void finish(QObject *context);
    static int runningCount();

    // Runs step over time; both are dropped without a call once context is gone. An animation
    // without duration and delay runs its last step and completion at once.
    static void animate(QObject *context, const AnimationOptions &options, Step step, Completion completion = {});

    // Cross-fades from one view to another: to takes from's place in its parent, from leaves its
    // parent at the end.
    static void crossDissolve(QWidget *from, QWidget *to, double duration, Completion completion = {});
    // Animates a view's opacity between two values (1 = opaque).
    static void fade(QWidget *view, double fromOpacity, double toOpacity, const AnimationOptions &options,
                     Completion completion = {});

    static double interpolate(double from, double to, double progress) { return from + (to - from) * progress; }
    static QRect interpolate(const QRect &from, const QRect &to, double progress);
    // The value of a curve at a fraction of its duration (0..1).
    static double progressAt(const AnimationOptions &options, double fraction);

private:
    explicit Animator(QObject *parent = nullptr);
    static Animator &clock();
    void tick();
    // Ends the running animations that match, and those their completions start that match too.
    static void finishWhere(const std::function<bool(const QObject *context)> &matches);

    struct Running;
    std::vector<std::shared_ptr<Running>> m_running;
    Mode m_mode = Mode::Realtime;
    QTimer *m_timer = nullptr;
    qint64 m_lastTick = 0;
};

} // namespace platform
