#include "app/bars/GradientStyle.h"

#include "app/bars/AppColors.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

GradientStyleGeometry gradientStyleGeometry(const QSize &size)
{
    return {QRect(QPoint(0, 0), size), qMin(size.width(), size.height()) / 2.0};
}

void applyGradientStyle(QWidget *view)
{
    if (!view)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(view);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.24f));
    shadow->setOffset(0, 5);
    shadow->setBlurRadius(6 * 2); // a shadow radius of 6 spreads like a blur of twice that
    view->setGraphicsEffect(shadow);

    const GradientStyleGeometry geometry = gradientStyleGeometry(view->size());
    view->setAttribute(Qt::WA_StyledBackground);
    view->setProperty("gradientStyle", true);
    // The gradient is painted behind the view's own content (its title, its icon), top to bottom;
    // the selector keeps it off the view's children.
    view->setStyleSheet(view->styleSheet()
                        + QStringLiteral("\n[gradientStyle=\"true\"] { background: qlineargradient(x1: 0, y1: 0, "
                                         "x2: 0, y2: 1, stop: 0 %1, stop: 0.7 %2, stop: 1 %2); border: none; "
                                         "border-radius: %3px; }")
                              .arg(AppColors::gradientBrightColor().name(), AppColors::gradientDeepColor().name())
                              .arg(geometry.cornerRadius));
}
