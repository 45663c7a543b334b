/*
 * Builds a hidden container as the bottom child. It holds a clipping view that contains a toolbar
 * layer, whose stylesheet colour scaled by translucentAlpha gives the look, with a colour overlay
 * above that layer. While the view is translucent, background colours go to the overlay and the
 * view's own painted background stays clear; otherwise the view paints the colour itself.
 * m_initComplete marks the end of construction. Before it, setBackgroundColor only sets the
 * painted colour and subview indices are used as given; after it, every index is shifted past the
 * container at position 0.
 */
#include "app/bars/TranslucentView.h"

#include <QPainter>
#include <QResizeEvent>

namespace {
bool isFullyClear(const QColor &color)
{
    // An invalid colour counts as clear.
    if (!color.isValid())
        return true;
    const QColor rgb = color.toRgb();
    // Only black with zero alpha counts as clear; transparent white, for example, does not.
    return rgb.red() == 0 && rgb.green() == 0 && rgb.blue() == 0 && rgb.alpha() == 0;
}
} // namespace

TranslucentView::TranslucentView(QWidget *parent)
    : QWidget(parent)
{
    // m_backgroundColor is still default-constructed here, so m_ilColorBG starts invalid.
    m_ilColorBG = m_backgroundColor;

    m_nonExistentSubview = new QWidget(this);
    m_nonExistentSubview->setGeometry(rect());
    // Lowering puts the container first among the children, which every index shift relies on.
    m_nonExistentSubview->lower();
    m_toolbarContainerClipView = new QWidget(m_nonExistentSubview);
    m_toolbarContainerClipView->setGeometry(rect());
    m_toolbarBG = new QWidget(m_toolbarContainerClipView);
    m_toolbarBG->setAttribute(Qt::WA_StyledBackground);
    // Captured before any tint is set, so it is invalid. A clear tint later restores it, and
    // applyToolbarLook then falls back to the style's grey.
    m_ilDefaultColorBG = m_toolbarTint;
    m_overlayBackgroundView = new QWidget(m_toolbarContainerClipView);
    m_overlayBackgroundView->setAttribute(Qt::WA_StyledBackground);
    m_overlayBackgroundView->raise();
    setBaseBackground(m_backgroundColor);
    m_backgroundColor = Qt::transparent;
    // From here on, setBackgroundColor and setTranslucent take their full paths.
    m_initComplete = true;

    // With initialisation complete, this shows the toolbar, copies the invalid m_ilColorBG into
    // the toolbar tint and routes a clear background to the overlay.
    setTranslucent(true);
    setTranslucentAlpha(1.0);
}

void TranslucentView::setTranslucent(bool translucent)
{
    m_translucent = translucent;
    // Before construction ends, only the flag is stored.
    if (!m_toolbarBG || !m_initComplete)
        return;
    m_toolbarBG->setVisible(translucent);
    if (translucent) {
        // The toolbar tint takes the last background colour set.
        m_toolbarTint = m_ilColorBG;
        applyToolbarLook();
        setBackgroundColor(Qt::transparent);
    } else {
        setBackgroundColor(m_ilColorBG);
    }
}

void TranslucentView::setTranslucentAlpha(double alpha)
{
    // The value is clamped, so 1.4 becomes 1.0 and -0.2 becomes 0.0.
    m_translucentAlpha = qBound(0.0, alpha, 1.0);
    applyToolbarLook();
}

platform::NavigationBar::Style TranslucentView::translucentStyle() const
{
    return m_toolbarStyle;
}

void TranslucentView::setTranslucentStyle(platform::NavigationBar::Style style)
{
    m_toolbarStyle = style;
    applyToolbarLook();
}

void TranslucentView::setTranslucentTintColor(const QColor &color)
{
    m_translucentTintColor = color;
    if (!m_toolbarBG)
        return;
    // The tint is kept even without a toolbar; only the look needs one.
    m_toolbarTint = isFullyClear(color) ? m_ilDefaultColorBG : color;
    applyToolbarLook();
}

void TranslucentView::setBackgroundColor(const QColor &color)
{
    // During construction only the painted colour is set.
    if (!m_initComplete) {
        setBaseBackground(color);
        return;
    }
    m_ilColorBG = color;
    if (m_translucent) {
        m_overlayBackgroundView->setStyleSheet(
            QStringLiteral("background: %1;")
                .arg((color.isValid() ? color : QColor(Qt::transparent)).name(QColor::HexArgb)));
        setBaseBackground(Qt::transparent);
    } else {
        // Without the blur the view shows the colour itself.
        setBaseBackground(color);
    }
}

void TranslucentView::setBaseBackground(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void TranslucentView::applyToolbarLook()
{
    if (!m_toolbarBG)
        return;
    // The explicit tint comes first; otherwise the Black style gives near-black and any other
    // style light grey, both at alpha 217. The alpha is then scaled, so 217 at translucentAlpha
    // 0.5 becomes about 108.
    QColor look = m_toolbarTint.isValid()                                   ? m_toolbarTint
                  : m_toolbarStyle == platform::NavigationBar::Style::Black ? QColor(20, 20, 20, 217)
                                                                            : QColor(247, 247, 247, 217);
    look.setAlphaF(look.alphaF() * m_translucentAlpha);
    m_toolbarBG->setStyleSheet(QStringLiteral("background: %1;").arg(look.name(QColor::HexArgb)));
}

QList<QWidget *> TranslucentView::baseSubviews() const
{
    return findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

QList<QWidget *> TranslucentView::subviews() const
{
    QList<QWidget *> views = baseSubviews();
    // The container is left out once construction is done.
    if (m_initComplete)
        views.removeOne(m_nonExistentSubview.data());
    return views;
}

void TranslucentView::placeAt(QWidget *view, int baseIndex)
{
    view->setParent(this);
    view->show();
    const QList<QWidget *> views = baseSubviews();
    // The view has just been appended as the last child. It goes under the child at baseIndex, and
    // an index at or beyond its own position leaves it on top.
    if (baseIndex >= 0 && baseIndex < views.size() - 1)
        view->stackUnder(views.at(baseIndex));
}

void TranslucentView::insertSubview(QWidget *view, int index)
{
    // Shifted by one past the hidden container.
    placeAt(view, m_initComplete ? index + 1 : index);
}

void TranslucentView::exchangeSubviews(int first, int second)
{
    const int shift = m_initComplete ? 1 : 0;
    QList<QWidget *> views = baseSubviews();
    // Out-of-range indices, after the shift, are ignored.
    if (first + shift >= views.size() || second + shift >= views.size() || first < 0 || second < 0)
        return;
    views.swapItemsAt(first + shift, second + shift);
    // Raising each child in list order rebuilds the stacking order with the swap applied.
    for (QWidget *view : views)
        view->raise();
}

void TranslucentView::sendSubviewToBack(QWidget *view)
{
    // Index 1 is just above the container. For example, [container, a, b] plus view becomes
    // [container, view, a, b].
    if (m_initComplete)
        placeAt(view, 1);
    else
        view->lower();
}

void TranslucentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_initComplete)
        return;
    const QSize clip = m_toolbarContainerClipView->size();
    // The clipping view only grows, taking the larger of its old and new sizes on each axis.
    m_toolbarContainerClipView->setGeometry(0, 0, qMax(width(), clip.width()), qMax(height(), clip.height()));
    m_nonExistentSubview->setGeometry(rect());
    const QRect clipArea = m_toolbarContainerClipView->rect();
    // One point above the top and one taller, so the toolbar's own top edge never shows.
    m_toolbarBG->setGeometry(0, -1, clipArea.width(), clipArea.height() + 1);
    m_overlayBackgroundView->setGeometry(clipArea);
}

void TranslucentView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!m_backgroundColor.isValid() || m_backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
