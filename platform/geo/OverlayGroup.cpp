/*
 * Draws each member in list order, so later members paint over earlier ones, and counts a tap on
 * the group as a hit when any member contains it.
 */
#include "platform/geo/OverlayGroup.h"

#include <algorithm>

namespace platform {

void OverlayGroup::paint(QPainter &painter, const MapView &map) const
{
    for (const auto &member : members)
        member->paint(painter, map);
}

bool OverlayGroup::contains(const QPointF &point, const MapView &map) const
{
    return std::ranges::any_of(members, [&](const auto &member) { return member->contains(point, map); });
}

} // namespace platform
