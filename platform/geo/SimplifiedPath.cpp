#include "platform/geo/SimplifiedPath.h"

#include "platform/geo/MapCamera.h"
#include "platform/geo/WebMercator.h"

#include <bit>
#include <cmath>

namespace platform {
namespace {

constexpr int finestLevel = int(MapCamera::maxZoom);
// A point at the finest level: a zoom-0 world of 256 points in 2^27 cells a side.
constexpr int cellBits = 27;
constexpr quint8 never = 255;
// Points under one leaf of the tree, scanned one by one.
constexpr qsizetype leafSize = 32;

quint32 cellOf(double worldCoordinate)
{
    const double cells = double(1u << cellBits);
    return quint32(std::clamp(worldCoordinate / WebMercator::tileSize * cells, 0.0, cells - 1));
}

// The coarsest level at which two neighbouring points fall into different cells.
quint8 levelApart(quint32 x, quint32 y, quint32 previousX, quint32 previousY)
{
    const quint32 apart = (x ^ previousX) | (y ^ previousY);
    if (!apart)
        return never;
    // Cells of a level are 2^(finestLevel - level) cells of the finest level.
    const int highestBit = 31 - std::countl_zero(apart);
    return quint8(std::max(0, finestLevel - highestBit));
}

} // namespace

// Gathers the indexes of the points to draw into runs, as the tree's visible ranges come in order.
class SimplifiedPath::RunCollector
{
public:
    RunCollector(const SimplifiedPath &path, int level, const std::function<void(const QPolygonF &)> &run)
        : m_path(path)
        , m_level(level)
        , m_run(run)
    {
    }

    // Points first..end-1 may reach the area; scan says whether any of them may matter.
    void addRange(qsizetype first, qsizetype end, bool scan)
    {
        if (m_reached < 0) {
            startAt(first);
        } else if (m_reached < first) {
            // A stretch out of the area: a point that matters in it ends the run there.
            const qsizetype next = m_path.nextKept(m_reached, m_level);
            if (next < first) {
                append(next);
                flush();
                startAt(first);
            }
        }
        for (qsizetype index = first; scan && index < end; ++index) {
            if (m_path.matters(index, m_level))
                append(index);
        }
        m_reached = end;
    }

    void finish()
    {
        if (m_reached < 0)
            return;
        if (m_reached < m_path.size())
            append(m_path.nextKept(m_reached, m_level));
        flush();
    }

private:
    void startAt(qsizetype first)
    {
        if (const qsizetype previous = m_path.previousKept(first, m_level); previous >= 0)
            append(previous);
    }
    void append(qsizetype index)
    {
        if (m_indexes.empty() || m_indexes.back() != index)
            m_indexes.push_back(index);
    }
    void flush()
    {
        QPolygonF points;
        points.reserve(qsizetype(m_indexes.size()));
        for (const qsizetype index : m_indexes)
            points.append(WebMercator::worldPoint(m_path.m_path[index], 0));
        m_indexes.clear();
        m_run(points);
    }

    const SimplifiedPath &m_path;
    const int m_level;
    const std::function<void(const QPolygonF &)> &m_run;
    std::vector<qsizetype> m_indexes;
    qsizetype m_reached = -1; // the end of the last range added
};

SimplifiedPath::SimplifiedPath(QList<Coordinate> path)
    : m_path(std::move(path))
{
    const qsizetype count = m_path.size();
    m_leafNodes = std::bit_ceil(size_t(std::max<qsizetype>(1, (count + leafSize - 1) / leafSize)));
    m_boxes.resize(2 * m_leafNodes);
    m_minLevels.assign(2 * m_leafNodes, never);
    m_levels.resize(size_t(count));
    quint32 previousX = 0;
    quint32 previousY = 0;
    for (qsizetype index = 0; index < count; ++index) {
        // Read without detaching: the path shares its points with the overlay's.
        const QPointF world = WebMercator::worldPoint(m_path.at(index), 0);
        const quint32 x = cellOf(world.x());
        const quint32 y = cellOf(world.y());
        const bool end = index == 0 || index == count - 1;
        const quint8 level = end ? 0 : levelApart(x, y, previousX, previousY);
        m_levels[size_t(index)] = level;
        const size_t leaf = m_leafNodes + size_t(index / leafSize);
        m_boxes[leaf].include(world);
        m_minLevels[leaf] = std::min(m_minLevels[leaf], level);
        previousX = x;
        previousY = y;
    }
    for (size_t node = m_leafNodes - 1; node >= 1; --node) {
        m_boxes[node] = m_boxes[2 * node];
        m_boxes[node].include(m_boxes[2 * node + 1]);
        m_minLevels[node] = std::min(m_minLevels[2 * node], m_minLevels[2 * node + 1]);
    }
}

int SimplifiedPath::levelFor(double zoom)
{
    return std::clamp(int(std::lround(zoom)), 0, finestLevel);
}

void SimplifiedPath::forEachRun(const WorldBox &area, int level,
                                const std::function<void(const QPolygonF &)> &run) const
{
    RunCollector collector(*this, level, run);
    visit(collector, area, level, 1, 0);
    collector.finish();
}

QPolygonF SimplifiedPath::pointsAt(int level) const
{
    QPolygonF points;
    forEachRun(bounds(), level, [&points](const QPolygonF &run) { points = run; });
    return points;
}

void SimplifiedPath::visit(RunCollector &collector, const WorldBox &area, int level, size_t node, qsizetype first) const
{
    if (first >= size() || !m_boxes[node].intersects(area))
        return;
    // A node at depth d spans m_leafNodes / 2^d leaves.
    const qsizetype span = qsizetype(m_leafNodes >> (std::bit_width(node) - 1)) * leafSize;
    if (m_minLevels[node] > level) {
        // Nothing under the node matters: the run just passes through.
        collector.addRange(first, std::min(first + span, size()), false);
        return;
    }
    if (node >= m_leafNodes) {
        collector.addRange(first, std::min(first + span, size()), true);
        return;
    }
    visit(collector, area, level, 2 * node, first);
    visit(collector, area, level, 2 * node + 1, first + span / 2);
}

qsizetype SimplifiedPath::previousKept(qsizetype index, int level) const
{
    for (qsizetype at = index - 1; at >= index / leafSize * leafSize; --at) {
        if (matters(at, level))
            return at;
    }
    // Up to the nearest subtree on the left with a point that matters, then down its right side.
    size_t node = m_leafNodes + size_t(index / leafSize);
    while (node > 1 && (!(node & 1) || m_minLevels[node - 1] > level))
        node /= 2;
    if (node <= 1)
        return -1;
    for (node -= 1; node < m_leafNodes;)
        node = m_minLevels[2 * node + 1] <= level ? 2 * node + 1 : 2 * node;
    const qsizetype start = qsizetype(node - m_leafNodes) * leafSize;
    qsizetype at = std::min(start + leafSize, size()) - 1;
    while (!matters(at, level))
        --at;
    return at;
}

qsizetype SimplifiedPath::nextKept(qsizetype index, int level) const
{
    const qsizetype leafEnd = std::min(index / leafSize * leafSize + leafSize, size());
    for (qsizetype at = index; at < leafEnd; ++at) {
        if (matters(at, level))
            return at;
    }
    if (index >= size())
        return size();
    // Up to the nearest subtree on the right with a point that matters, then down its left side.
    size_t node = m_leafNodes + size_t(index / leafSize);
    while (node > 1 && ((node & 1) || m_minLevels[node + 1] > level))
        node /= 2;
    if (node <= 1)
        return size();
    for (node += 1; node < m_leafNodes;)
        node = m_minLevels[2 * node] <= level ? 2 * node : 2 * node + 1;
    qsizetype at = qsizetype(node - m_leafNodes) * leafSize;
    while (!matters(at, level))
        ++at;
    return at;
}

} // namespace platform
