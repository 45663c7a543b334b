#pragma once

#include "platform/geo/Coordinate.h"

#include <QPointF>

namespace platform {

// The spherical Mercator projection of web map tiles: at zoom z the world is a square of
// tileSize * 2^z points, origin at its north-west corner, y growing southwards.
class WebMercator
{
public:
    static constexpr double tileSize = 256;
    // Beyond this latitude the projection runs off to infinity; it makes the world square.
    static constexpr double maxLatitude = 85.05112878;

    static double worldSize(double zoom);
    // The latitude is clamped to +/- maxLatitude.
    static QPointF worldPoint(const Coordinate &coordinate, double zoom);
    static Coordinate coordinate(const QPointF &worldPoint, double zoom);
};

} // namespace platform
