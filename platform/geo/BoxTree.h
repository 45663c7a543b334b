#pragma once

#include "platform/geo/WorldBox.h"

#include <QtGlobal>
#include <vector>

namespace platform {

// Boxes packed into a tree of boxes, near ones together, a few to a node: finds the boxes that
// meet an area without looking at the others. Built once; read-only after.
class BoxTree
{
public:
    BoxTree() = default;
    explicit BoxTree(const std::vector<WorldBox> &boxes);

    // The numbers of the boxes that meet area, ascending.
    std::vector<quint32> boxesMeeting(const WorldBox &area) const;

private:
    void collect(const WorldBox &area, size_t level, size_t node, std::vector<quint32> &found) const;

    std::vector<quint32> m_numbers;              // the box at each place of the bottom level
    std::vector<std::vector<WorldBox>> m_levels; // the boxes themselves first, then a box per node up to the root
};

} // namespace platform
