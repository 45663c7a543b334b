/*
 * Converts between latitude and longitude and spherical Mercator world points at any zoom, both
 * directions going through the same world size.
 */
#include "platform/geo/WebMercator.h"

#include <cmath>
#include <numbers>

namespace platform {

double WebMercator::worldSize(double zoom)
{
    return tileSize * std::exp2(zoom);
}

QPointF WebMercator::worldPoint(const Coordinate &coordinate, double zoom)
{
    const double size = worldSize(zoom);
    const double latitude = std::clamp(coordinate.latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180;
    const double x = (coordinate.longitude + 180) / 360;
    // At the equator log tan(π/4) is 0, so y is 0.5, the middle of the world; northern latitudes
    // give smaller y.
    const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4 + latitude / 2)) / (2 * std::numbers::pi);
    return {x * size, y * size};
}

Coordinate WebMercator::coordinate(const QPointF &worldPoint, double zoom)
{
    const double size = worldSize(zoom);
    const double longitude = worldPoint.x() / size * 360 - 180;
    const double mercatorY = (0.5 - worldPoint.y() / size) * 2 * std::numbers::pi;
    const double latitude = (2 * std::atan(std::exp(mercatorY)) - std::numbers::pi / 2) * 180 / std::numbers::pi;
    // Clamping keeps the latitude in the range worldPoint accepts. Longitude is not wrapped, so
    // points off the world give longitudes past ±180.
    return {std::clamp(latitude, -maxLatitude, maxLatitude), longitude};
}

} // namespace platform
