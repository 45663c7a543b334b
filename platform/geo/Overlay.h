#pragma once

#include <QMap>
#include <QPointF>
#include <QString>

class QPainter;

namespace platform {

class MapView;

// Something drawn on a map at geographic positions. The map paints and hit-tests it in view
// points; a change to an overlay shows at the map's next repaint (MapView::update()).
class Overlay
{
public:
    virtual ~Overlay() = default;

    virtual void paint(QPainter &painter, const MapView &map) const = 0;
    virtual bool contains(const QPointF &point, const MapView &map) const = 0;

    QString title;
    QMap<QString, QString> userData;
};

} // namespace platform
