/*
 * Builds a packed tree from the bottom up. The boxes are sorted by the Z-order key of their
 * centres so that neighbours share nodes, and each level then bounds groups of eight from the
 * level below until one root is left. A query starts at the root, skips every node whose bounds
 * miss the area, and maps places on the bottom level back to the caller's box numbers.
 */
#include "platform/geo/BoxTree.h"

#include "platform/geo/ZOrder.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

constexpr size_t branching = 8;

} // namespace

BoxTree::BoxTree(const std::vector<WorldBox> &boxes)
{
    if (boxes.empty())
        return;
    m_numbers.resize(boxes.size());
    std::iota(m_numbers.begin(), m_numbers.end(), quint32(0));
    std::vector<quint64> keys(boxes.size());
    for (size_t number = 0; number < boxes.size(); ++number)
        keys[number] = boxes[number].isEmpty() ? ~0ULL : ZOrder::key(boxes[number].centre());
    std::sort(m_numbers.begin(), m_numbers.end(), [&](quint32 a, quint32 b) { return keys[a] < keys[b]; });
    std::vector<WorldBox> level;
    level.reserve(boxes.size());
    for (const quint32 number : m_numbers)
        level.push_back(boxes[number]);
    m_levels.push_back(std::move(level));
    while (m_levels.back().size() > 1) {
        const std::vector<WorldBox> &below = m_levels.back();
        // Rounds up: 17 boxes below give 3 nodes above, holding 8, 8 and 1.
        std::vector<WorldBox> above((below.size() + branching - 1) / branching);
        for (size_t at = 0; at < below.size(); ++at)
            above[at / branching].include(below[at]);
        m_levels.push_back(std::move(above));
    }
}

std::vector<quint32> BoxTree::boxesMeeting(const WorldBox &area) const
{
    std::vector<quint32> found;
    if (!m_levels.empty())
        collect(area, m_levels.size() - 1, 0, found);
    std::sort(found.begin(), found.end());
    return found;
}

void BoxTree::collect(const WorldBox &area, size_t level, size_t node, std::vector<quint32> &found) const
{
    if (!m_levels[level][node].intersects(area))
        return;
    if (level == 0) {
        found.push_back(m_numbers[node]);
        return;
    }
    // The last node of a level may have fewer than eight children, so the range is cut at the end
    // of the level below.
    const size_t end = std::min((node + 1) * branching, m_levels[level - 1].size());
    for (size_t child = node * branching; child < end; ++child)
        collect(area, level - 1, child, found);
}

} // namespace platform
