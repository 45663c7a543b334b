#include "platform/ui/KineticScroller.h"

#include "platform/ui/Animator.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <cmath>

namespace platform {

namespace {
// The speed falls by e every half second: a flick at 2,000 points per second travels 1,000.
constexpr double decaySeconds = 0.5;
// Releases slower than this stay put; a glide ends when it has slowed down to this.
constexpr double restingSpeed = 50.0;
} // namespace

KineticScroller::KineticScroller(QAbstractScrollArea *area)
    : m_area(area)
{
}

KineticScroller::~KineticScroller()
{
    stop();
}

bool KineticScroller::stop()
{
    if (!m_glide)
        return false;
    delete m_glide;
    m_glide = nullptr;
    return true;
}

void KineticScroller::glide(Qt::Orientation orientation, double fingerSpeed)
{
    stop();
    if (!m_area || std::abs(fingerSpeed) < restingSpeed)
        return;
    QScrollBar *bar = orientation == Qt::Vertical ? m_area->verticalScrollBar() : m_area->horizontalScrollBar();
    const int start = bar->value();
    const double duration = decaySeconds * std::log(std::abs(fingerSpeed) / restingSpeed);
    m_glide = new QObject;
    Animator::animate(
        m_glide, AnimationOptions{duration, 0.0, AnimationCurve::Linear},
        [this, bar, start, fingerSpeed, duration](double progress) {
            const double travelled = fingerSpeed * decaySeconds * (1.0 - std::exp(-progress * duration / decaySeconds));
            const int target = start - int(std::lround(travelled));
            bar->setValue(target);
            if (bar->value() != target) // an end of the content
                stop();
        },
        [this](bool) { stop(); });
}

} // namespace platform
