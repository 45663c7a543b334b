#pragma once

#include "platform/geo/WebMercator.h"

#include <QPointF>
#include <QtGlobal>
#include <algorithm>

namespace platform {

// Positions on the zoom-0 world along a Z-order curve: the two coordinates, each in 32 bits,
// interleaved. Every cell of a grid of 2^level by 2^level cells is then one unbroken range of keys.
namespace ZOrder {

constexpr int bits = 32;

inline quint64 spread(quint64 value)
{
    value &= 0xffffffffULL;
    value = (value | value << 16) & 0x0000ffff0000ffffULL;
    value = (value | value << 8) & 0x00ff00ff00ff00ffULL;
    value = (value | value << 4) & 0x0f0f0f0f0f0f0f0fULL;
    value = (value | value << 2) & 0x3333333333333333ULL;
    value = (value | value << 1) & 0x5555555555555555ULL;
    return value;
}

inline quint64 interleave(quint64 x, quint64 y)
{
    return spread(x) | spread(y) << 1;
}

// The cell of a world coordinate on the finest grid; places off the world go to its edge.
inline quint64 cellOf(double worldCoordinate)
{
    const double cells = double(1ULL << bits);
    return quint64(std::clamp(worldCoordinate / WebMercator::tileSize * cells, 0.0, cells - 1));
}

inline quint64 key(const QPointF &world)
{
    return interleave(cellOf(world.x()), cellOf(world.y()));
}

} // namespace ZOrder
} // namespace platform
