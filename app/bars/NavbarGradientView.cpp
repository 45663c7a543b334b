/*
 * Paints a 70 % black to clear vertical gradient and lays a child plain view over it, whose
 * opacity effect hides the gradient at 1 and reveals it at 0. turnTransparencyOn reconfigures the
 * tab controller's bar first. It then changes the opacity only when the requested state differs
 * from the stored one, either at once or with a linear fade. The plain view is resized to fill the
 * view on every resize.
 */
#include "app/bars/NavbarGradientView.h"

#include "app/TabNavigationController.h"
#include "platform/ui/Animator.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>

NavbarGradientView::NavbarGradientView(QWidget *parent)
    : QWidget(parent)
{
}

void NavbarGradientView::setPlainView(QWidget *view)
{
    m_plainView = view;
    if (!view)
        return;
    // The plain view is reparented and gets its own opacity effect, starting fully opaque.
    view->setParent(this);
    view->setGeometry(rect());
    m_plainOpacity = new QGraphicsOpacityEffect(view);
    m_plainOpacity->setOpacity(1.0);
    view->setGraphicsEffect(m_plainOpacity);
}

double NavbarGradientView::plainViewAlpha() const
{
    // The opacity reads 1.0 until a plain view is set.
    return m_plainOpacity ? m_plainOpacity->opacity() : 1.0;
}

void NavbarGradientView::setPlainViewAlpha(double alpha)
{
    if (m_plainOpacity)
        m_plainOpacity->setOpacity(alpha);
}

void NavbarGradientView::setTranslucentView(TranslucentView *view)
{
    m_translucentView = view;
    if (!view)
        return;
    view->setTranslucentAlpha(1.0);
    view->setTranslucentStyle(platform::NavigationBar::Style::Default);
    view->setTranslucentTintColor(Qt::white);
    view->setBackgroundColor(Qt::transparent);
}

void NavbarGradientView::turnTransparencyOn(bool on, bool animated, QObject *tabController)
{
    // The bar is reconfigured even when the state is unchanged, so a repeated call still reapplies
    // the tint.
    if (auto *tab = qobject_cast<TabNavigationController *>(tabController))
        tab->configureNavigationBar(true, on);
    if (on == m_isTransparent)
        return;
    m_isTransparent = on;
    const double target = on ? 0.0 : 1.0;
    if (!animated) {
        setPlainViewAlpha(target);
        return;
    }
    // The fade starts from the current opacity rather than from the opposite end, for example from
    // 0.4 toward 1.0.
    const double start = plainViewAlpha();
    platform::Animator::animate(this, platform::AnimationOptions{fadeSeconds, 0.0, platform::AnimationCurve::Linear},
                                [this, start, target](double progress) {
                                    setPlainViewAlpha(platform::Animator::interpolate(start, target, progress));
                                });
}

void NavbarGradientView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    QLinearGradient gradient(rect().center().x(), rect().top(), rect().center().x(), rect().bottom());
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.7f));
    gradient.setColorAt(1, Qt::transparent);
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(rect(), gradient);
}

void NavbarGradientView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_plainView)
        m_plainView->setGeometry(rect());
}
