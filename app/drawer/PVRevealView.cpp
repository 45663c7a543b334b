/*
 * Lays out the drawer's front container over two optional side containers, rear on the left and
 * right on the right, from the position, widths, overdraw and displacement read from _c. It paints
 * a gradient and a layered shadow around the front. layoutSubviews places everything for the
 * current position and runs on every resize. dragFrontViewToXLocation places the same views for a
 * finger location, damped past the reveal width. Side containers are made on demand by
 * prepareSideView and deleted by the unload methods after the screens' views are detached. Each
 * method that reads _c returns early when it is null.
 */
#include "app/drawer/PVRevealView.h"

#include "app/drawer/PVRevealViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPainter>
#include <cmath>

namespace {

// Widgets take whole points; a length that is not a number (a zero or NaN width somewhere)
// must not reach them.
int toPoints(double value)
{
    // The clamp keeps the rounding inside int range, and non-finite values become 0. For example,
    // 12.5 gives 13 and NaN gives 0.
    return std::isfinite(value) ? int(std::lround(std::clamp(value, -1e6, 1e6))) : 0;
}

QRect toPoints(const QRectF &frame)
{
    return QRect(toPoints(frame.x()), toPoints(frame.y()), toPoints(frame.width()), toPoints(frame.height()));
}

bool frontInPlace(RevealPosition position)
{
    // Covers every position from rightRevealedFully through rearRevealedFully, which relies on the
    // enum's declaration order.
    return position >= RevealPosition::rightRevealedFully && position <= RevealPosition::rearRevealedFully;
}

int navigationBarHeight()
{
    // Measured once from a throwaway bar and kept for the rest of the run.
    static const int height = [] {
        platform::NavigationBar bar;
        return bar.sizeHint().height();
    }();
    return height;
}

} // namespace

PVRevealView::PVRevealView(const QRect &frame, PVRevealViewController *controller)
    : _c(controller)
    , m_frontView(new QWidget(this))
{
    setGeometry(frame);
    m_frontView->setGeometry(rect());
    // With _c null, the shadow keeps its default values.
    reloadShadow();
}

void PVRevealView::setGradient(const platform::GradientLayer &gradient)
{
    m_gradient = gradient;
    update();
}

void PVRevealView::reloadShadow()
{
    if (!_c)
        return;
    m_shadowColor = _c->frontViewShadowColor();
    m_shadowOpacity = float(_c->frontViewShadowOpacity());
    m_shadowOffset = _c->frontViewShadowOffset();
    m_shadowRadius = _c->frontViewShadowRadius();
    update();
}

double PVRevealView::frontLocationForPosition(RevealPosition position) const
{
    if (!_c)
        return 0.0;
    // Positions ordered below closed reveal the right side, so symmetry -1 mirrors the location to
    // negative x.
    const int symmetry = position < RevealPosition::closed ? -1 : 1;
    double revealWidth = 0.0;
    double revealOverdraw = 0.0;
    _c->_getRevealWidth(&revealWidth, &revealOverdraw, symmetry);
    const RevealPosition adjusted = PVRevealViewController::_getAdjustedFrontViewPosition(position, symmetry);
    double location = 0.0;
    // For example, with revealWidth 260 and overdraw 60, rearRevealed gives 260 and the fully
    // revealed positions give 320. The right side gives -260 and -320, and any other position
    // gives 0.
    if (adjusted == RevealPosition::rearRevealed)
        location = revealWidth;
    else if (adjusted >= RevealPosition::rearRevealedFully)
        location = revealWidth + revealOverdraw;
    return location * symmetry;
}

void PVRevealView::layoutSubviews()
{
    if (m_disableLayout || !_c)
        return;
    const QRectF bounds = rect();
    const RevealPosition position = _c->frontViewPosition();
    const double x = frontLocationForPosition(position);
    _layoutRearViewsForLocation(x);
    setContainerFrame(m_frontView, hierarchycalFrameAdjustment(QRectF(x, 0, bounds.width(), bounds.height())));
    const platform::ViewController *front = _c->frontViewController();
    // An empty path turns shadow painting off, so the shadow shows only when the front screen's
    // view is loaded and the position lies in that range.
    m_shadowPath = front && front->isViewLoaded() && frontInPlace(position) ? QRectF(m_frontView->rect()) : QRectF();
    m_gradient.frame = bounds;
    update();
}

void PVRevealView::dragFrontViewToXLocation(double x)
{
    const double adjusted = _adjustedDragLocationForLocation(x);
    _layoutRearViewsForLocation(adjusted);
    setContainerFrame(m_frontView, hierarchycalFrameAdjustment(QRectF(adjusted, 0, width(), height())));
}

QRectF PVRevealView::hierarchycalFrameAdjustment(const QRectF &frame) const
{
    if (!_c || !_c->presentFrontViewHierarchically())
        return frame;
    // The front drops below the navigation bar plus whatever part of the status bar it overlaps.
    const double inset = navigationBarHeight() + statusBarInset(this);
    return frame.adjusted(0, inset, 0, 0);
}

void PVRevealView::_layoutRearViewsForLocation(double x)
{
    if (!_c)
        return;
    const QRectF bounds = rect();
    if (m_rearView) {
        double revealWidth = _c->rearViewRevealWidth();
        // A negative width is measured from the opposite edge: -60 in a 320-wide view gives 260.
        if (revealWidth < 0)
            revealWidth += bounds.width();
        const double displacement = _c->rearViewRevealDisplacement();
        // The rear slides from -displacement when x is 0 to 0 when x is revealWidth. With
        // displacement 40, width 260 and x 130 this gives -20. If revealWidth is 0 and x is 0 the
        // result is NaN, which falls back to -displacement.
        double offset = -displacement + x * displacement / revealWidth;
        offset = std::isnan(offset) ? -displacement
                                    : std::clamp(offset, std::min(-displacement, 0.0), std::max(-displacement, 0.0));
        setContainerFrame(m_rearView, QRectF(offset, 0, revealWidth + _c->rearViewRevealOverdraw(), bounds.height()));
    }
    if (m_rightView) {
        double revealWidth = _c->rightViewRevealWidth();
        if (revealWidth < 0)
            revealWidth += bounds.width();
        const double displacement = _c->rightViewRevealDisplacement();
        // The right side mirrors the rear: the offset is displacement when x is 0 and 0 when x is
        // -revealWidth. With 40 and 260, x -130 gives 20.
        double offset = (x + revealWidth) * displacement / revealWidth;
        offset = std::isnan(offset) ? 0.0
                                    : std::clamp(offset, std::min(0.0, displacement), std::max(0.0, displacement));
        const double width = revealWidth + _c->rightViewRevealOverdraw();
        // Anchored to the right edge, so a wider container grows to the left.
        setContainerFrame(m_rightView, QRectF(bounds.width() - width + offset, 0, width, bounds.height()));
    }
}

double PVRevealView::_adjustedDragLocationForLocation(double x) const
{
    if (!_c)
        return x;
    const int symmetry = x < 0 ? -1 : 1;
    double revealWidth = 0.0;
    double revealOverdraw = 0.0;
    bool bounceBack = false;
    bool stableDrag = false;
    _c->_getRevealWidth(&revealWidth, &revealOverdraw, symmetry);
    _c->_getBounceBack(&bounceBack, &stableDrag, symmetry);
    const RevealPosition position = _c->frontViewPosition();
    // Without bounce-back, with stable drag, or when already fully revealed, the overdraw joins
    // the width, so the drag follows the finger all the way to the end.
    if (!bounceBack || stableDrag || position == RevealPosition::rightRevealedFully
        || position == RevealPosition::rearRevealedFully) {
        revealWidth += revealOverdraw;
        revealOverdraw = 0.0;
    }
    // With width 260 and overdraw 60: a distance of 200 stays 200, 300 moves at half speed to 280,
    // and 400 passes 380, so it stops at 320.
    const double distance = x * symmetry;
    double result = revealWidth + revealOverdraw;
    if (distance <= revealWidth)
        result = distance;
    else if (distance <= revealWidth + 2 * revealOverdraw)
        result = revealWidth + (distance - revealWidth) / 2;
    return result * symmetry;
}

QWidget *PVRevealView::makeSideView()
{
    auto *side = new QWidget(this);
    side->setGeometry(rect());
    // Stacked below the front so the front keeps covering it.
    side->stackUnder(m_frontView);
    side->show();
    return side;
}

void PVRevealView::prepareSideView(QPointer<QWidget> &side, RevealPosition position)
{
    if (!side)
        side = makeSideView();
    // A new container takes its frame for the current position before anything shows in it.
    if (_c)
        _layoutRearViewsForLocation(frontLocationForPosition(_c->frontViewPosition()));
    _prepareForNewPosition(position);
}

void PVRevealView::_prepareForNewPosition(RevealPosition position)
{
    if (!m_rearView || !m_rightView)
        return;
    // Positions below closed put the right view above the rear, and all others put the rear on
    // top.
    if (position < RevealPosition::closed)
        m_rearView->stackUnder(m_rightView);
    else
        m_rightView->stackUnder(m_rearView);
}

namespace {

// A screen's view must never die with a side container: its screen would make a new one.
void releaseAndDelete(QPointer<QWidget> &container)
{
    if (!container)
        return;
    // Detached views have no parent afterwards, so deleting the container leaves them alive. The
    // QPointer then reads null, and the next prepareSideView makes a fresh container.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
    delete container.data();
}

} // namespace

void PVRevealView::unloadRearView()
{
    releaseAndDelete(m_rearView);
}

void PVRevealView::unloadRightView()
{
    releaseAndDelete(m_rightView);
}

double PVRevealView::statusBarInset(const QWidget *view)
{
    if (!view)
        return 0.0;
    // The view's rect in window coordinates, so it can be compared with the status bar strip at
    // the window's top.
    const QRectF inWindow(view->mapTo(view->window(), QPoint(0, 0)), view->size());
    const QRectF statusBar(0, 0, platform::ScreenMetrics::screenSize().width(),
                           platform::ScreenMetrics::statusBarHeight());
    if (statusBar.isEmpty() || !inWindow.intersects(statusBar))
        return 0.0;
    // Returns the strip's shorter side when the view overlaps it, and 0 otherwise.
    return float(std::min(statusBar.width(), statusBar.height()));
}

void PVRevealView::setContainerFrame(QWidget *container, const QRectF &frame)
{
    container->setGeometry(toPoints(frame));
    // The deployed screen's view fills its container.
    for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(container->rect());
    update();
}

void PVRevealView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
    // The overlay is laid out after the containers, so it sees their new frames.
    if (_c)
        _c->layoutOverlay();
}

void PVRevealView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    m_gradient.paint(painter);
    if (m_shadowPath.isEmpty() || m_shadowOpacity <= 0.0)
        return;
    // A soft edge around the front container: layers that widen with the radius and fade out.
    const QRectF shadow =
        m_shadowPath.translated(m_frontView->pos()).translated(m_shadowOffset.width(), m_shadowOffset.height());
    // One layer per half point of radius: a radius of 3 gives 6 layers. Each layer gets alpha
    // times opacity divided by layers + 1, for example 1 times 0.5 divided by 7, about 0.071. The
    // overlapping fills darken toward the front's edge.
    const int layers = std::max(1, int(std::ceil(m_shadowRadius * 2)));
    QColor color = m_shadowColor;
    color.setAlphaF(float(std::clamp(m_shadowColor.alphaF() * m_shadowOpacity / (layers + 1), 0.0, 1.0)));
    painter.setPen(Qt::NoPen);
    for (int layer = layers; layer >= 1; --layer) {
        // The outermost layer spreads by the full radius, and each inner one by a smaller share of
        // it.
        const double spread = m_shadowRadius * layer / layers;
        painter.fillRect(shadow.adjusted(-spread, -spread, spread, spread), color);
    }
}
