/*
 * Turns each feature's geometry into map overlays: markers for points, polylines for lines and
 * polygons for rings, recursing into collections. Each feature's result is added to the map in
 * feature order.
 */
#include "platform/geo/GeoJsonRenderer.h"

#include "platform/geo/MapView.h"
#include "platform/geo/Marker.h"
#include "platform/geo/OverlayGroup.h"
#include "platform/geo/Polygon.h"
#include "platform/geo/Polyline.h"

namespace platform {
namespace {

using Type = GeoJsonGeometry::Type;

std::shared_ptr<Overlay> overlay(const GeoJsonGeometry &geometry)
{
    QList<std::shared_ptr<Overlay>> parts;
    for (const Coordinate &point : geometry.points)
        parts.append(std::make_shared<Marker>(point));
    for (const auto &line : geometry.lines)
        parts.append(std::make_shared<Polyline>(line));
    for (const auto &rings : geometry.polygons) {
        // A polygon with no rings draws nothing; otherwise the first ring is the outline and the
        // remaining rings are holes.
        if (!rings.isEmpty())
            parts.append(std::make_shared<Polygon>(rings.first(), rings.mid(1)));
    }
    for (const auto &child : geometry.geometries)
        parts.append(overlay(child));
    // A part is returned bare only for a single-part type with exactly one part; a MultiPoint
    // holding one point still becomes a group of one, and an empty geometry becomes an empty
    // group.
    const bool single = geometry.type == Type::Point || geometry.type == Type::LineString
                        || geometry.type == Type::Polygon;
    if (single && parts.size() == 1)
        return parts.first();
    return std::make_shared<OverlayGroup>(parts);
}

} // namespace

GeoJsonRenderer::GeoJsonRenderer(MapView *map, QList<GeoJsonFeature> features)
    : m_map(map)
    , m_features(std::move(features))
{
}

QList<std::shared_ptr<Overlay>> GeoJsonRenderer::render()
{
    QList<std::shared_ptr<Overlay>> overlays;
    overlays.reserve(m_features.size());
    for (const GeoJsonFeature &feature : m_features) {
        auto drawn = feature.geometry ? overlay(*feature.geometry) : std::make_shared<OverlayGroup>();
        m_map->addOverlay(drawn);
        overlays.append(std::move(drawn));
    }
    return overlays;
}

} // namespace platform
