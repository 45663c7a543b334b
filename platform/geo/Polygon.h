#pragma once

#include "platform/geo/Coordinate.h"
#include "platform/geo/Overlay.h"
#include "platform/geo/ProjectedPath.h"

#include <QColor>
#include <QList>
#include <vector>

class QPainterPath;

namespace platform {

// An area: an outer ring with holes cut out of it.
class Polygon : public Overlay
{
public:
    explicit Polygon(QList<Coordinate> outer = {}, QList<QList<Coordinate>> holes = {})
        : outer(std::move(outer)), holes(std::move(holes)) {}

    void paint(QPainter &painter, const MapView &map) const override;
    bool contains(const QPointF &point, const MapView &map) const override;

    QList<Coordinate> outer;
    QList<QList<Coordinate>> holes;
    QColor fillColor = QColor(0x1e, 0x63, 0xc8, 0x40);
    QColor strokeColor = QColor(0x1e, 0x63, 0xc8);
    double strokeWidth = 2;

private:
    QPainterPath area(const MapView &map) const;

    ProjectedPath m_projectedOuter;
    mutable std::vector<ProjectedPath> m_projectedHoles;
};

} // namespace platform
