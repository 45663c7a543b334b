#pragma once

#include "platform/geo/GeoJsonFeature.h"

#include <QList>
#include <memory>

namespace platform {

class MapView;
class Overlay;

// Draws a layer's features on a map in one default look: a marker per point, a line per line
// string, an area per polygon; a multi-part geometry or a collection becomes a group.
class GeoJsonRenderer
{
public:
    GeoJsonRenderer(MapView *map, QList<GeoJsonFeature> features);

    // Adds the overlays to the map and returns them, one per feature and in feature order; a
    // feature without geometry gets an empty group so the indexes stay aligned.
    QList<std::shared_ptr<Overlay>> render();

private:
    MapView *m_map;
    QList<GeoJsonFeature> m_features;
};

} // namespace platform
