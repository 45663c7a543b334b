#pragma once

#include "platform/geo/Coordinate.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

// One GeoJSON geometry. Which lists are filled depends on the type: points for Point and
// MultiPoint, lines for LineString and MultiLineString, polygons (outer ring first, then holes)
// for Polygon and MultiPolygon, geometries for GeometryCollection.
struct GeoJsonGeometry
{
    enum class Type { Point, MultiPoint, LineString, MultiLineString, Polygon, MultiPolygon, GeometryCollection };
    using Line = QList<Coordinate>;
    using Rings = QList<Line>;

    Type type = Type::Point;
    QList<Coordinate> points;
    QList<Line> lines;
    QList<Rings> polygons;
    std::vector<GeoJsonGeometry> geometries;
};

// A feature of a layer. A feature whose geometry was null or malformed has none but keeps its
// place, so overlays and features stay aligned by index.
struct GeoJsonFeature
{
    std::optional<GeoJsonGeometry> geometry;
    QMap<QString, QString> properties;

    bool isPoint() const { return geometry && geometry->type == GeoJsonGeometry::Type::Point; }
};

} // namespace platform
