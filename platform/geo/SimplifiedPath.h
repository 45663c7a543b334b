#pragma once

#include "platform/geo/Coordinate.h"
#include "platform/geo/WorldBox.h"

#include <QList>
#include <QPolygonF>
#include <functional>
#include <vector>

namespace platform {

// A line or ring made ready to be drawn at any zoom without visiting all of it. Each point knows
// the coarsest zoom level at which it matters: the level from which on it lies in another
// one-point cell of that level's grid than the point before it (the first and last points always
// matter). Drawing at a level keeps only the points that matter there: a left-out point lies in
// the cell of the last drawn one, so the drawn line strays less than a cell's diagonal from it,
// well inside the width of a stroke; and the points that matter at a level are those of every
// coarser one too. A tree of boxes over runs of points finds the parts in an area. Built once,
// off the main thread; read-only after that, so any thread may draw from it.
class SimplifiedPath
{
public:
    explicit SimplifiedPath(QList<Coordinate> path);

    // The level whose detail suits a (fractional) zoom.
    static int levelFor(double zoom);

    const WorldBox &bounds() const { return m_boxes[1]; }
    qsizetype size() const { return m_path.size(); }

    // Calls run with each connected piece of the path at the level's detail that may reach area,
    // in path order, in zoom-0 world points. A piece begins and ends with the points that matter
    // just outside area, so what crosses area is drawn whole.
    void forEachRun(const WorldBox &area, int level, const std::function<void(const QPolygonF &)> &run) const;
    // All of the path at the level's detail.
    QPolygonF pointsAt(int level) const;

private:
    class RunCollector;

    bool matters(qsizetype index, int level) const { return m_levels[size_t(index)] <= level; }
    // The closest point that matters at the level before index (-1: none) or from index on (size(): none).
    qsizetype previousKept(qsizetype index, int level) const;
    qsizetype nextKept(qsizetype index, int level) const;
    void visit(RunCollector &collector, const WorldBox &area, int level, size_t node, qsizetype first) const;

    QList<Coordinate> m_path;
    std::vector<quint8> m_levels;
    size_t m_leafNodes = 1;          // a power of two: the tree's leaves are nodes m_leafNodes onwards
    std::vector<WorldBox> m_boxes;   // node 1 is the root, node n's children 2n and 2n + 1
    std::vector<quint8> m_minLevels; // the coarsest level that any point under a node matters at
};

} // namespace platform
