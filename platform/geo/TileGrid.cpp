/*
 * Finds which tiles of tileZoom cover the map's view and where each lands in view points. It sizes
 * the view in the tiles' world and centres it on the camera target.
 */
#include "platform/geo/TileGrid.h"

#include "platform/geo/MapView.h"
#include "platform/geo/WebMercator.h"

#include <cmath>

namespace platform {

TileGrid::TileGrid(const MapView &map, double tileZoom)
    : scale(std::exp2(map.camera().zoom - tileZoom))
{
    // E.g. an 800-point-wide view at camera zoom 3 with tiles of zoom 2 has scale 2, so it spans
    // 400 points of the tiles' world.
    const QSizeF view = QSizeF(map.size()) / scale;
    topLeft = WebMercator::worldPoint(map.camera().target, tileZoom) - QPointF(view.width(), view.height()) / 2;
    const auto tileOf = [](double world) { return int(std::floor(world / WebMercator::tileSize)); };
    firstColumn = tileOf(topLeft.x());
    lastColumn = tileOf(topLeft.x() + view.width());
    firstRow = tileOf(topLeft.y());
    lastRow = tileOf(topLeft.y() + view.height());
}

QRectF TileGrid::target(int column, int row) const
{
    const double size = WebMercator::tileSize * scale;
    return {(column * WebMercator::tileSize - topLeft.x()) * scale, (row * WebMercator::tileSize - topLeft.y()) * scale,
            size, size};
}

} // namespace platform
