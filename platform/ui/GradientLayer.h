#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace platform {

// A linear colour gradient over a frame: colours at locations (0..1) along the line from
// startPoint to endPoint, both in the unit square of the frame. The default runs from the top
// centre to the bottom centre.
class GradientLayer
{
public:
    QList<QColor> colors;
    QList<double> locations;
    QPointF startPoint{0.5, 0.0};
    QPointF endPoint{0.5, 1.0};
    QRectF frame;

    void paint(QPainter &painter) const;
};

} // namespace platform
