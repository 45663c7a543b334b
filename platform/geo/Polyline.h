#pragma once

#include "platform/geo/Coordinate.h"
#include "platform/geo/Overlay.h"

#include <QColor>
#include <QList>

namespace platform {

// A line through positions; a tap within a finger's reach of it touches it.
class Polyline : public Overlay
{
public:
    explicit Polyline(QList<Coordinate> path = {})
        : path(std::move(path))
    {
    }

    QList<Coordinate> path;
    QColor strokeColor = QColor(0x1e, 0x63, 0xc8);
    double strokeWidth = 3;
};

} // namespace platform
