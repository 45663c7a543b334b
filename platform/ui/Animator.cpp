/*
 * One Animator, made on first use, holds every running animation as a shared Running record.
 * animate either runs the last step and completion at once (Instant mode, or no duration and
 * delay) or queues the record; in Realtime mode a precise timer calls tick, which measures wall
 * time and hands it to advance. advance adds time to each record, subtracts its delay, maps the
 * fraction through progressAt into a step call, and on reaching the end removes it and runs its
 * completion. finishWhere jumps matching records to their end, and crossDissolve and fade are
 * steps over opacity effects.
 */
#include "platform/ui/Animator.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace platform {

namespace {

// About sixty ticks a second; tick measures the real time between calls, so a late timer does not
// slow animations down.
constexpr int tickMilliseconds = 16;
// How far a spring has come to rest when its duration is over (e^-8 of the distance remains).
constexpr double springSettling = 8.0;

// Remaining distance of a damped spring released at distance 1 with the given speed towards
// its rest point; the stiffness is chosen so that it settles within the duration.
double springRemaining(double damping, double velocity, double duration, double t)
{
    // Clamped so zeta * duration is never zero and negative damping is not used.
    const double zeta = std::max(damping, 0.01);
    if (zeta < 1.0) {
        // Underdamped: omega is chosen so the envelope e^(-zeta*omega*t) reaches e^-8 at t =
        // duration. Example: zeta 0.5 and duration 0.5 give omega 32, and 0.5 * 32 * 0.5 = 8.
        const double omega = springSettling / (zeta * duration);
        const double omegaD = omega * std::sqrt(1.0 - zeta * zeta);
        // At t = 0 this is 1 and its slope is -velocity, so a positive velocity heads towards
        // rest.
        return std::exp(-zeta * omega * t)
               * (std::cos(omegaD * t) + (zeta * omega - velocity) / omegaD * std::sin(omegaD * t));
    }
    if (zeta == 1.0) {
        const double omega = springSettling / duration;
        // Critically damped: at t = duration, omega * t = 8; the slope at 0 is (omega - velocity)
        // - omega = -velocity.
        return (1.0 + (omega - velocity) * t) * std::exp(-omega * t);
    }
    // Overdamped: two real decay rates; omega makes the slower one equal 8 / duration, and a is
    // chosen so the sum is 1 at t = 0 with slope -velocity.
    const double root = std::sqrt(zeta * zeta - 1.0);
    const double omega = springSettling / (duration * (zeta - root));
    const double slow = -omega * (zeta - root);
    const double fast = -omega * (zeta + root);
    const double a = (-velocity - fast) / (slow - fast);
    return a * std::exp(slow * t) + (1.0 - a) * std::exp(fast * t);
}

QEasingCurve bezier(QPointF c1, QPointF c2)
{
    // Only the control points and end point are given; the curve starts at (0, 0).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

// The opacity effect of a view, made when the view has none; nullptr when another effect is set.
QGraphicsOpacityEffect *opacityEffect(QWidget *view)
{
    // The new effect is parented to the view; when another kind of effect is set, qobject_cast
    // gives null and callers skip their opacity changes.
    if (!view->graphicsEffect())
        view->setGraphicsEffect(new QGraphicsOpacityEffect(view));
    return qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
}

void clearOpacityEffect(QWidget *view)
{
    // Only an opacity effect is removed; other effects stay in place.
    if (view && qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect()))
        view->setGraphicsEffect(nullptr);
}

} // namespace

// Held through shared_ptr so a snapshot in advance keeps a record alive after it is erased from
// the list.
struct Animator::Running
{
    QPointer<QObject> context;
    // Tells an animation started without a context, which is never dropped, from one whose context
    // has been destroyed; the QPointer is null in both cases.
    bool guarded = false;
    AnimationOptions options;
    Step step;
    Completion completion;
    double elapsed = 0.0;

    bool contextGone() const { return guarded && !context; }
};

Animator::Animator(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(tickMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &Animator::tick);
}

Animator &Animator::clock()
{
    // Made on first use without a parent; every static member works on this instance.
    static Animator *instance = new Animator;
    return *instance;
}

void Animator::setMode(Mode mode)
{
    Animator &animator = clock();
    animator.m_mode = mode;
    // Leaving Realtime stops the timer: Manual keeps animations queued for advance, while Instant
    // ends them at once.
    if (mode != Mode::Realtime)
        animator.m_timer->stop();
    if (mode == Mode::Instant)
        finishAll();
    else if (mode == Mode::Realtime && !animator.m_running.empty()) {
        // Resetting the last tick keeps the time spent in another mode from arriving as one large
        // first step.
        animator.m_lastTick = QDateTime::currentMSecsSinceEpoch();
        animator.m_timer->start();
    }
}

Animator::Mode Animator::mode()
{
    return clock().m_mode;
}

int Animator::runningCount()
{
    const auto &running = clock().m_running;
    return int(std::count_if(running.begin(), running.end(), [](const auto &one) { return !one->contextGone(); }));
}

void Animator::tick()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Example: a timeout 20 ms after the previous one advances every animation by 0.02 seconds.
    const double seconds = double(now - m_lastTick) / 1000.0;
    m_lastTick = now;
    advance(seconds);
    // The timer stops when nothing runs; animate starts it again.
    if (m_running.empty())
        m_timer->stop();
}

void Animator::advance(double seconds)
{
    Animator &animator = clock();
    // Steps and completions may start or end animations: walk a snapshot.
    const auto snapshot = animator.m_running;
    for (const auto &running : snapshot) {
        auto &list = animator.m_running;
        // Each record is looked up in the live list, so one that an earlier step or completion
        // removed (through finish, for example) is skipped.
        const auto it = std::find(list.begin(), list.end(), running);
        if (it == list.end())
            continue;
        // A record whose context is gone is dropped without a step or a completion.
        if (running->contextGone()) {
            list.erase(it);
            continue;
        }
        running->elapsed += seconds;
        // The delay counts towards elapsed time. Example: delay 0.1 and duration 0.2; after 0.2
        // seconds active is 0.1 and the fraction 0.5.
        const double active = running->elapsed - running->options.delay;
        if (active < 0.0)
            continue;
        const double duration = running->options.duration;
        // A zero duration behind a positive delay jumps to the end as soon as the delay has
        // passed.
        const double fraction = duration > 0.0 ? active / duration : 1.0;
        if (fraction >= 1.0) {
            // Erased before the last step, so anything the step or completion does already sees
            // the animation ended; the completion is skipped if the step destroyed the context.
            list.erase(it);
            running->step(1.0);
            if (running->completion && !running->contextGone())
                running->completion(true);
        } else {
            running->step(progressAt(running->options, fraction));
        }
    }
}

void Animator::finishAll()
{
    finishWhere([](const QObject *) { return true; });
}

void Animator::finish(QObject *context)
{
    finishWhere([context](const QObject *running) { return running == context; });
}

void Animator::finishWhere(const std::function<bool(const QObject *context)> &matches)
{
    Animator &animator = clock();
    // Completions may start further animations; those finish too, within reason.
    for (int round = 0; round < 100; ++round) {
        std::vector<std::shared_ptr<Running>> finishing;
        auto &list = animator.m_running;
        for (auto it = list.begin(); it != list.end();) {
            // data() is null both for animations without a context and for those whose context is
            // gone, so finish(nullptr) matches both; the gone ones are skipped below.
            if (matches((*it)->context.data())) {
                finishing.push_back(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
        if (finishing.empty())
            return;
        for (const auto &running : finishing) {
            if (running->contextGone())
                continue;
            running->step(1.0);
            if (running->completion && !running->contextGone())
                running->completion(true);
        }
    }
}

void Animator::animate(QObject *context, const AnimationOptions &options, Step step, Completion completion)
{
    Animator &animator = clock();
    auto running = std::make_shared<Running>();
    running->context = context;
    running->guarded = context != nullptr;
    running->options = options;
    running->step = std::move(step);
    running->completion = std::move(completion);
    // Such an animation never enters the list, so runningCount never counts it; a negative total
    // is treated the same way.
    if (animator.m_mode == Mode::Instant || options.duration + options.delay <= 0.0) {
        running->step(1.0);
        if (running->completion)
            running->completion(true);
        return;
    }
    animator.m_running.push_back(running);
    // Only Realtime starts the timer; in Manual mode queued animations wait for advance.
    if (animator.m_mode == Mode::Realtime && !animator.m_timer->isActive()) {
        animator.m_lastTick = QDateTime::currentMSecsSinceEpoch();
        animator.m_timer->start();
    }
}

double Animator::progressAt(const AnimationOptions &options, double fraction)
{
    // Fractions outside 0..1 clamp to the ends; only the curve itself may overshoot 1.
    if (fraction <= 0.0)
        return 0.0;
    if (fraction >= 1.0)
        return 1.0;
    switch (options.curve) {
    case AnimationCurve::Linear:
        return fraction;
    case AnimationCurve::EaseOut: {
        // Built once, on first use.
        static const QEasingCurve easeOut = bezier(QPointF(0.0, 0.0), QPointF(0.58, 1.0));
        return easeOut.valueForProgress(fraction);
    }
    case AnimationCurve::EaseInOut: {
        static const QEasingCurve easeInOut = bezier(QPointF(0.42, 0.0), QPointF(0.58, 1.0));
        return easeInOut.valueForProgress(fraction);
    }
    case AnimationCurve::Spring:
        // The spring is evaluated in seconds, t = fraction * duration; when underdamped, 1 minus
        // the remainder can exceed 1.
        return 1.0
               - springRemaining(options.springDamping, options.springVelocity, options.duration,
                                 fraction * options.duration);
    }
    // Reached only for a curve value outside the enum.
    return fraction;
}

QRect Animator::interpolate(const QRect &from, const QRect &to, double progress)
{
    // Each edge is rounded to the nearest pixel. Example: x from 0 to 11 at progress 0.5 gives
    // 5.5, which becomes 6.
    auto mix = [progress](int a, int b) { return int(std::lround(interpolate(a, b, progress))); };
    return QRect(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                 mix(from.height(), to.height()));
}

void Animator::crossDissolve(QWidget *from, QWidget *to, double duration, Completion completion)
{
    // Nothing to show: the completion runs at once and nothing is animated.
    if (!to) {
        if (completion)
            completion(true);
        return;
    }
    // Nothing fades, but the completion still waits the same duration.
    if (from == to) {
        // Nothing changes hands: only the time passes.
        animate(
            to, AnimationOptions{duration, 0.0, AnimationCurve::Linear}, [](double) {}, std::move(completion));
        return;
    }
    if (!from) {
        // Without an old view this is a plain fade-in.
        fade(to, 0.0, 1.0, AnimationOptions{duration, 0.0, AnimationCurve::EaseInOut}, std::move(completion));
        return;
    }
    // to takes from's parent and geometry and is raised above it, so it covers from while fading
    // in.
    if (to->parentWidget() != from->parentWidget())
        to->setParent(from->parentWidget());
    to->setGeometry(from->geometry());
    to->show();
    to->raise();
    // Guarded because either view may be destroyed while the fade runs.
    QPointer<QWidget> oldView = from;
    QPointer<QWidget> newView = to;
    QPointer<QGraphicsOpacityEffect> fadingOut = opacityEffect(from);
    QPointer<QGraphicsOpacityEffect> fadingIn = opacityEffect(to);
    animate(
        to, AnimationOptions{duration, 0.0, AnimationCurve::EaseInOut},
        [fadingOut, fadingIn](double progress) {
            if (fadingOut)
                fadingOut->setOpacity(1.0 - progress);
            if (fadingIn)
                fadingIn->setOpacity(progress);
        },
        [oldView, newView, completion = std::move(completion)](bool finished) {
            // Afterwards both opacity effects are removed, and the old view is hidden and
            // unparented but not deleted here.
            clearOpacityEffect(newView);
            if (oldView) {
                clearOpacityEffect(oldView);
                oldView->hide();
                oldView->setParent(nullptr);
            }
            if (completion)
                completion(finished);
        });
}

void Animator::fade(QWidget *view, double fromOpacity, double toOpacity, const AnimationOptions &options,
                    Completion completion)
{
    // The effect is null when the view already has another effect; then only the timing and the
    // completion run.
    QPointer<QGraphicsOpacityEffect> effect = opacityEffect(view);
    QPointer<QWidget> target = view;
    // Set at once, so the view does not show its old opacity before the first tick.
    if (effect)
        effect->setOpacity(fromOpacity);
    animate(
        view, options,
        [effect, fromOpacity, toOpacity](double progress) {
            if (effect)
                effect->setOpacity(interpolate(fromOpacity, toOpacity, progress));
        },
        [target, toOpacity, completion = std::move(completion)](bool finished) {
            // A fully opaque view needs no effect: drop it so nested views paint directly.
            if (toOpacity >= 1.0)
                clearOpacityEffect(target);
            if (completion)
                completion(finished);
        });
}

} // namespace platform
