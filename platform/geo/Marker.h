#pragma once

#include "platform/geo/Coordinate.h"
#include "platform/geo/Overlay.h"

#include <QRectF>

class QPainter;

namespace platform {

class MapView;

// A pin at a position; its title and snippet fill its info window when it is selected.
class Marker : public Overlay
{
public:
    enum class AppearAnimation { None, Pop };

    explicit Marker(const Coordinate &position = {})
        : position(position)
    {
    }

    void paint(QPainter &painter, const MapView &map) const;
    bool contains(const QPointF &point, const MapView &map) const;
    // The pin's outline in view points; its tip is at the position.
    QRectF frame(const MapView &map) const;

    Coordinate position;
    QString snippet;
    AppearAnimation appearAnimation = AppearAnimation::None;
    double scale = 1; // below 1 while popping in
};

} // namespace platform
