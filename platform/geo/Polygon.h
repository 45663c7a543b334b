#pragma once

#include "platform/geo/Coordinate.h"
#include "platform/geo/Overlay.h"

#include <QColor>
#include <QList>

namespace platform {

// An area: an outer ring with holes cut out of it.
class Polygon : public Overlay
{
public:
    explicit Polygon(QList<Coordinate> outer = {}, QList<QList<Coordinate>> holes = {})
        : outer(std::move(outer))
        , holes(std::move(holes))
    {
    }

    QList<Coordinate> outer;
    QList<QList<Coordinate>> holes;
    QColor fillColor = QColor(0x1e, 0x63, 0xc8, 0x40);
    QColor strokeColor = QColor(0x1e, 0x63, 0xc8);
    double strokeWidth = 2;
};

} // namespace platform
