#pragma once

#include "platform/geo/Coordinate.h"
#include "platform/geo/Overlay.h"
#include "platform/geo/ProjectedPath.h"

#include <QColor>
#include <QList>

namespace platform {

class Polyline : public Overlay
{
public:
    explicit Polyline(QList<Coordinate> path = {}) : path(std::move(path)) {}

    void paint(QPainter &painter, const MapView &map) const override;
    // Within a finger's reach of any segment.
    bool contains(const QPointF &point, const MapView &map) const override;

    QList<Coordinate> path;
    QColor strokeColor = QColor(0x1e, 0x63, 0xc8);
    double strokeWidth = 3;

private:
    QPolygonF viewPoints(const MapView &map) const;

    ProjectedPath m_projected;
};

} // namespace platform
