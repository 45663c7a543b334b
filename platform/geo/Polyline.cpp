/*
 * Draws a line with round caps and joins in view points, taking its path through a cached zoom-0
 * projection. A tap touches the line when it falls within half the stroke plus a fixed reach of
 * any segment.
 */
#include "platform/geo/Polyline.h"

#include "platform/geo/MapView.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

namespace platform {
namespace {

// View points a tap may land beyond the stroke's edge and still touch the line.
constexpr double touchReach = 8;

double distanceToSegment(const QPointF &point, const QLineF &segment)
{
    const QPointF along = segment.p2() - segment.p1();
    const double lengthSquared = QPointF::dotProduct(along, along);
    // t is where the point projects onto the segment, as a fraction of its length, clamped so the
    // nearest point stays on the segment; a zero-length segment uses its start. E.g. p1 (0,0), p2
    // (10,0), point (15,3): t = 1.5, clamped to 1, so the distance to (10,0) is about 5.8.
    const double t = lengthSquared > 0
        ? std::clamp(QPointF::dotProduct(point - segment.p1(), along) / lengthSquared, 0.0, 1.0)
        : 0.0;
    return QLineF(point, segment.p1() + t * along).length();
}

} // namespace

QPolygonF Polyline::viewPoints(const MapView &map) const
{
    return map.worldTransform().map(m_projected.worldPoints(path));
}

void Polyline::paint(QPainter &painter, const MapView &map) const
{
    const QPolygonF points = viewPoints(map);
    if (!map.shows(points.boundingRect().adjusted(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth)))
        return;
    painter.setPen(QPen(strokeColor, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);
}

bool Polyline::contains(const QPointF &point, const MapView &map) const
{
    const QPolygonF points = viewPoints(map);
    const double reach = strokeWidth / 2 + touchReach;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (distanceToSegment(point, QLineF(points[i - 1], points[i])) <= reach)
            return true;
    }
    // A one-point path has no segments, so a tap is measured straight to its point; an empty path
    // is never touched.
    return points.size() == 1 && QLineF(point, points.first()).length() <= reach;
}

} // namespace platform
