/*
 * Draws and hit-tests a polygon through one view-space path built from its outer ring and holes.
 * Each ring is projected to the zoom-0 world through its own cache, and the map's world transform
 * then moves the result into the view.
 */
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
    path.addPolygon(m_projectedOuter.worldPoints(outer));
    path.closeSubpath();
    // Holes have one cache each, matched by index; resizing keeps the caches of holes already
    // there, and each re-projects only when its ring changes.
    m_projectedHoles.resize(size_t(holes.size()));
    for (qsizetype i = 0; i < holes.size(); ++i) {
        path.addPolygon(m_projectedHoles[size_t(i)].worldPoints(holes[i]));
        path.closeSubpath();
    }
    return map.worldTransform().map(path);
}

void Polygon::paint(QPainter &painter, const MapView &map) const
{
    const QPainterPath shape = area(map);
    if (!map.shows(shape.boundingRect().adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth)))
        return;
    painter.setPen(QPen(strokeColor, strokeWidth));
    painter.setBrush(fillColor);
    painter.drawPath(shape);
}

bool Polygon::contains(const QPointF &point, const MapView &map) const
{
    return area(map).contains(point);
}

} // namespace platform
