#pragma once

#include <QRect>

class QWidget;

// The soft shadow and two-colour gradient of the app's round buttons (play, action, cart). The
// gradient's corner radius is half the view's shorter side, taken from the view's size when the
// style is applied: apply it once the view has its final size.
void applyGradientStyle(QWidget *view);

// What applyGradientStyle gives a view of this size: the gradient's frame and corner radius.
struct GradientStyleGeometry
{
    QRect frame;
    double cornerRadius = 0;
};
GradientStyleGeometry gradientStyleGeometry(const QSize &size);
