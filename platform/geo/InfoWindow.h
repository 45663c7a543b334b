#pragma once

#include <QRectF>

class QPainter;

namespace platform {

class MapView;
class Marker;

// The bubble above the selected marker: its title and its snippet wrapped, both as plain text.
class InfoWindow
{
public:
    static QRectF frame(const Marker &marker, const MapView &map);
    static void paint(QPainter &painter, const Marker &marker, const MapView &map);
};

} // namespace platform
