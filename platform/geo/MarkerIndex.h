#pragma once

#include "platform/geo/WorldBox.h"

#include <QPointF>
#include <vector>

namespace platform {

// The positions of a map's markers, numbered in drawing order, sorted along a Z-order curve: the
// markers in any cell of a power-of-two grid are then one run of that order, found by two binary
// searches, and a tree over the order gives the topmost of a run. So a view finds its markers, or
// the topmost marker of each cell when too many would show, at a cost that grows with what it
// shows, not with how many markers there are. Built once, off the main thread; read-only after.
class MarkerIndex
{
public:
    MarkerIndex() = default;
    explicit MarkerIndex(const std::vector<QPointF> &worldPoints);

    // The numbers of the markers whose positions lie in area (zoom-0 world points), ascending.
    // When more than limit would, only the topmost of each cell of a grid whose cells are a pin's
    // width or up to twice that at the zoom.
    std::vector<quint32> markersIn(const WorldBox &area, double zoom, size_t limit) const;

private:
    struct Range
    {
        size_t first, end;
    };
    std::vector<Range> cellRanges(const WorldBox &area, int level) const;
    quint32 topmostIn(Range range) const;

    std::vector<quint64> m_keys;    // ascending
    std::vector<quint32> m_numbers; // the marker at each key
    size_t m_leaves = 0;            // a power of two: the tree's leaves are nodes m_leaves onwards
    std::vector<quint32> m_topmost; // the highest marker number under each node of the tree
};

} // namespace platform
