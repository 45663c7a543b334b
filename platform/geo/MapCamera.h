#pragma once

#include "platform/geo/Coordinate.h"

#include <QMarginsF>

namespace platform {

// Where the map looks: the coordinate at the view's centre and a fractional zoom level.
struct MapCamera
{
    static constexpr double minZoom = 0;
    static constexpr double maxZoom = 19;

    Coordinate target;
    double zoom = 0;
};

// A camera move worked out against the view it is applied to: fit bounds inside the view
// less the insets.
struct CameraUpdate
{
    // The fit never zooms closer than this, so a single point shows its surroundings.
    static constexpr double maxFitZoom = 16;

    static CameraUpdate fitBounds(const CoordinateBounds &bounds, const QMarginsF &insets) { return {bounds, insets}; }

    CoordinateBounds bounds;
    QMarginsF insets;
};

} // namespace platform
