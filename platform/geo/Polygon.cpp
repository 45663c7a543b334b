#include "platform/geo/Polygon.h"

#include "platform/geo/MapView.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

QPainterPath Polygon::area(const MapView &map) const
{
    // Odd-even filling leaves the holes open whatever their winding.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(map.pointsForCoordinates(outer));
    path.closeSubpath();
    for (const auto &hole : holes) {
        path.addPolygon(map.pointsForCoordinates(hole));
        path.closeSubpath();
    }
    return path;
}

void Polygon::paint(QPainter &painter, const MapView &map) const
{
    painter.setPen(QPen(strokeColor, strokeWidth));
    painter.setBrush(fillColor);
    painter.drawPath(area(map));
}

bool Polygon::contains(const QPointF &point, const MapView &map) const
{
    return area(map).contains(point);
}

} // namespace platform
