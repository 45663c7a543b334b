#pragma once

#include "platform/geo/Coordinate.h"

#include <QList>
#include <QPolygonF>

namespace platform {

// A path's points on the zoom-0 world, worked out once and again only when the path changes, so a
// frame just scales and moves them instead of projecting every coordinate.
class ProjectedPath
{
public:
    const QPolygonF &worldPoints(const QList<Coordinate> &path) const;

private:
    mutable QList<Coordinate> m_source;
    mutable QPolygonF m_points;
    mutable bool m_valid = false;
};

} // namespace platform
