#pragma once

#include <QPointF>
#include <QRectF>

namespace platform {

class MapView;

// The square tiles of one zoom level that cover a map's view: their columns and rows, and where
// each shows in the view, scaled to the map's own zoom. Columns and rows may run off the world.
struct TileGrid
{
    TileGrid(const MapView &map, double tileZoom);

    QRectF target(int column, int row) const;
    bool holds(int column, int row) const
    {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }

    double scale;    // view points per point of the tiles' world
    QPointF topLeft; // the view's top-left corner in the tiles' world
    int firstColumn, lastColumn, firstRow, lastRow;
};

} // namespace platform
