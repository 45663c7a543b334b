#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <limits>

namespace platform {

// A box of points on the zoom-0 world, edges included, so that a vertical or horizontal line (a
// box of no width or height) still meets what it crosses. Empty until something is included.
struct WorldBox
{
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    static WorldBox of(const QRectF &rect) { return {rect.left(), rect.top(), rect.right(), rect.bottom()}; }

    bool isEmpty() const { return left > right || top > bottom; }
    QPointF centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    void include(const QPointF &point)
    {
        left = std::min(left, point.x());
        top = std::min(top, point.y());
        right = std::max(right, point.x());
        bottom = std::max(bottom, point.y());
    }
    void include(const WorldBox &box)
    {
        left = std::min(left, box.left);
        top = std::min(top, box.top);
        right = std::max(right, box.right);
        bottom = std::max(bottom, box.bottom);
    }

    bool intersects(const WorldBox &other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }

    WorldBox grownBy(double margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
};

} // namespace platform
