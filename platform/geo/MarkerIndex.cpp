/*
 * Builds and queries the marker index: the constructor sorts Z-order keys with their marker
 * numbers and lays a max tree over the numbers in that order. A query picks a grid level from the
 * zoom and turns each grid cell over the area into a run of sorted keys. It then either tests
 * every marker in the runs against the area or, when too many would show, takes the topmost number
 * of each run.
 */
#include "platform/geo/MarkerIndex.h"

#include "platform/geo/ZOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace platform {
namespace {

// The smallest cell of the grid that thins out markers, in view points: about a pin's width.
constexpr double thinningCell = 24;

// Undoes the interleaving: even bits of the key are x, odd bits y, each a count of the finest
// cells scaled back to zoom-0 world points, so the point is the corner of its finest cell.
QPointF worldPointOf(quint64 key)
{
    quint64 x = 0;
    quint64 y = 0;
    for (int bit = 0; bit < ZOrder::bits; ++bit) {
        x |= (key >> (2 * bit) & 1) << bit;
        y |= (key >> (2 * bit + 1) & 1) << bit;
    }
    const double cells = double(1ULL << ZOrder::bits);
    return QPointF(double(x), double(y)) / cells * WebMercator::tileSize;
}

} // namespace

MarkerIndex::MarkerIndex(const std::vector<QPointF> &worldPoints)
{
    std::vector<std::pair<quint64, quint32>> sorted;
    sorted.reserve(worldPoints.size());
    for (size_t number = 0; number < worldPoints.size(); ++number)
        sorted.emplace_back(ZOrder::key(worldPoints[number]), quint32(number));
    // Pairs sort by key, then by number, so markers that share a key stay in drawing order.
    std::sort(sorted.begin(), sorted.end());
    m_keys.reserve(sorted.size());
    m_numbers.reserve(sorted.size());
    for (const auto &[key, number] : sorted) {
        m_keys.push_back(key);
        m_numbers.push_back(number);
    }
    // Leaves are rounded up to a power of two: 5 markers get 8 leaves and 16 nodes, with node 0
    // unused; padding leaves hold 0, which never raises a maximum.
    m_leaves = std::bit_ceil(std::max<size_t>(1, sorted.size()));
    m_topmost.assign(2 * m_leaves, 0);
    std::copy(m_numbers.begin(), m_numbers.end(), m_topmost.begin() + ptrdiff_t(m_leaves));
    // Each inner node is filled from its two children, bottom up.
    for (size_t node = m_leaves - 1; node >= 1; --node)
        m_topmost[node] = std::max(m_topmost[2 * node], m_topmost[2 * node + 1]);
}

std::vector<MarkerIndex::Range> MarkerIndex::cellRanges(const WorldBox &area, int level) const
{
    std::vector<Range> ranges;
    // A level has 2^level cells a side; cell indices are clamped so an area reaching past the
    // world's edge still maps to the edge cells.
    const quint64 last = (1ULL << level) - 1;
    const double cell = WebMercator::tileSize / double(1ULL << level);
    const auto cellOf = [&](double world) { return quint64(std::clamp(std::floor(world / cell), 0.0, double(last))); };
    // A cell's keys share its top 2·level bits, so they run from the cell's prefix with every low
    // bit cleared to the same prefix with every low bit set.
    const int shift = 2 * (ZOrder::bits - level);
    for (quint64 y = cellOf(area.top); y <= cellOf(area.bottom); ++y) {
        for (quint64 x = cellOf(area.left); x <= cellOf(area.right); ++x) {
            const quint64 first = ZOrder::interleave(x, y) << shift;
            const quint64 lastKey = first | ((1ULL << shift) - 1);
            const auto begin = std::lower_bound(m_keys.begin(), m_keys.end(), first);
            // The upper search starts from begin, as the run cannot end before it.
            const auto end = std::upper_bound(begin, m_keys.end(), lastKey);
            if (begin != end)
                ranges.push_back({size_t(begin - m_keys.begin()), size_t(end - m_keys.begin())});
        }
    }
    return ranges;
}

quint32 MarkerIndex::topmostIn(Range range) const
{
    quint32 topmost = 0;
    // Bottom-up query over leaves [first, end): a left bound on a right child, or a right bound
    // after a left child, is taken alone and moved inward, then both bounds go up a level.
    for (size_t low = range.first + m_leaves, high = range.end + m_leaves; low < high; low /= 2, high /= 2) {
        if (low & 1)
            topmost = std::max(topmost, m_topmost[low++]);
        if (high & 1)
            topmost = std::max(topmost, m_topmost[--high]);
    }
    return topmost;
}

std::vector<quint32> MarkerIndex::markersIn(const WorldBox &area, double zoom, size_t limit) const
{
    std::vector<quint32> found;
    if (m_keys.empty() || area.isEmpty())
        return found;
    // Cells of thinningCell to twice that at this zoom.
    const int level = std::clamp(int(std::floor(zoom + std::log2(WebMercator::tileSize / thinningCell))), 1,
                                 ZOrder::bits - 1);
    const std::vector<Range> ranges = cellRanges(area, level);
    const size_t candidates =
        std::accumulate(ranges.begin(), ranges.end(), size_t(0),
                        [](size_t sum, const Range &range) { return sum + range.end - range.first; });
    // Cells at the area's edge reach beyond it: all their markers are looked at only when few.
    if (candidates <= 4 * limit) {
        for (const Range &range : ranges) {
            for (size_t at = range.first; at < range.end; ++at) {
                const QPointF point = worldPointOf(m_keys[at]);
                if (area.intersects({point.x(), point.y(), point.x(), point.y()}))
                    found.push_back(m_numbers[at]);
            }
        }
        // Still too many after the exact test, so the grid thins them instead.
        if (found.size() <= limit) {
            std::sort(found.begin(), found.end());
            return found;
        }
        found.clear();
    }
    // One number per non-empty cell: the topmost marker there stands for the rest.
    for (const Range &range : ranges)
        found.push_back(topmostIn(range));
    // Ascending numbers are drawing order.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace platform
