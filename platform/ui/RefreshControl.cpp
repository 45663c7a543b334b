/*
 * A pull-to-refresh indicator laid across the top of a scroll area's viewport. It watches the
 * viewport's mouse, touch and wheel events and, while the area is scrolled to its top, turns
 * downward movement into a pull distance. A release with the pull at or above pullThreshold starts
 * refreshing and emits valueChanged; the owner calls endRefreshing when the work is done. The ring
 * it draws closes as the pull grows and spins while refreshing.
 */
#include "platform/ui/RefreshControl.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

namespace platform {

namespace {
constexpr int spinIntervalMs = 30;
constexpr int spinStepDegrees = 30;
// A wheel pull counts as released when no wheel event came for this long.
constexpr int wheelSettleMs = 250;
} // namespace

RefreshControl::RefreshControl(QAbstractScrollArea *area)
    : QWidget(area->viewport())
    , m_area(area)
{
    // Presses on the indicator fall through to the viewport, where the filter sees them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    area->viewport()->installEventFilter(this);
    m_spinTimer.setInterval(spinIntervalMs);
    connect(&m_spinTimer, &QTimer::timeout, this, [this] {
        // 30 degrees every 30 ms makes one turn in 12 steps, 360 ms.
        m_spinAngle = (m_spinAngle + spinStepDegrees) % 360;
        update();
    });
    m_wheelSettle.setSingleShot(true);
    m_wheelSettle.setInterval(wheelSettleMs);
    // A wheel has no release, so each wheel event restarts this timer and the pull is released 250
    // ms after the last one.
    connect(&m_wheelSettle, &QTimer::timeout, this, &RefreshControl::releasePull);
    placeOverViewport();
    hide();
}

void RefreshControl::beginRefreshing()
{
    // A second call does not restart the spin or emit anything.
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_spinTimer.start();
    placeOverViewport();
    show();
    raise();
}

void RefreshControl::endRefreshing()
{
    m_refreshing = false;
    m_spinTimer.stop();
    // A refresh that ends mid-pull leaves the indicator shown until the pull returns to zero.
    if (m_pull == 0)
        hide();
    update();
}

bool RefreshControl::atTop() const
{
    // With no area it is never at the top, so no pull starts.
    return m_area && m_area->verticalScrollBar()->value() == m_area->verticalScrollBar()->minimum();
}

void RefreshControl::pullTo(int distance)
{
    // Moving above the press point clamps the pull to zero instead of going negative.
    m_pull = qMax(0, distance);
    if (m_pull > 0 || m_refreshing) {
        placeOverViewport();
        show();
        raise();
    } else {
        hide();
    }
    update();
}

void RefreshControl::releasePull()
{
    // Read before pullTo(0) zeroes m_pull. A release during a refresh only collapses the pull.
    const bool triggered = m_pull >= pullThreshold && isEnabled() && !m_refreshing;
    pullTo(0);
    if (triggered) {
        beginRefreshing();
        Q_EMIT valueChanged();
    }
}

void RefreshControl::placeOverViewport()
{
    if (QWidget *viewport = parentWidget())
        setGeometry(0, 0, viewport->width(), indicatorHeight);
}

bool RefreshControl::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is our parent; the area is not touched here, as it may be half destroyed.
    if (watched != parentWidget() || m_area.isNull())
        return QWidget::eventFilter(watched, event);
    // Pulls are observed, never consumed: the area scrolls and selects as usual.
    switch (event->type()) {
    case QEvent::Resize:
        placeOverViewport();
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && isEnabled() && atTop()) {
            m_tracking = true;
            // The pull is the distance below this point: a press at y 100 and a move to y 160 give
            // a pull of 60.
            m_pressY = qRound(static_cast<QMouseEvent *>(event)->position().y());
        }
        break;
    case QEvent::MouseMove:
        if (m_tracking)
            pullTo(qRound(static_cast<QMouseEvent *>(event)->position().y()) - m_pressY);
        break;
    case QEvent::MouseButtonRelease:
        if (m_tracking) {
            m_tracking = false;
            releasePull();
        }
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // A touch event without points leaves the tracking state as it was.
        if (touch->points().isEmpty())
            break;
        const int y = qRound(touch->points().first().position().y());
        if (event->type() == QEvent::TouchBegin && isEnabled() && atTop()) {
            m_tracking = true;
            m_pressY = y;
        } else if (m_tracking && event->type() == QEvent::TouchUpdate) {
            pullTo(y - m_pressY);
        } else if (m_tracking) {
            m_tracking = false;
            releasePull();
        }
        break;
    }
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Scrolling up past the top pulls; eighths of a degree, so one notch (120) is 15 points.
        if (delta > 0 && isEnabled() && atTop()) {
            // Notches add up across events, and each event checks atTop again.
            pullTo(m_pull + delta / 8);
            m_wheelSettle.start();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void RefreshControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int size = 22;
    const QRectF ring(width() / 2.0 - size / 2.0, (height() - size) / 2.0, size, size);
    QPen pen(palette().color(QPalette::Mid), 2.5, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    if (m_refreshing) {
        // Angles are in sixteenths of a degree; the 270-degree arc leaves a gap, and its start
        // moves clockwise as m_spinAngle grows.
        painter.drawArc(ring, -m_spinAngle * 16, 270 * 16);
        return;
    }
    // While pulling, the ring closes as the pull nears the threshold.
    const int span = 360 * qMin(m_pull, pullThreshold) / pullThreshold;
    // The ring starts at twelve o'clock and grows clockwise: a pull of half the threshold draws
    // 180 degrees.
    painter.drawArc(ring, 90 * 16, -span * 16);
}

} // namespace platform
