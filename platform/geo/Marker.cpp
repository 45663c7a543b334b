#include "platform/geo/Marker.h"

#include "platform/geo/MapView.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {
namespace {

constexpr QSizeF pinSize(24, 34);

} // namespace

QRectF Marker::frame(const MapView &map) const
{
    const QPointF tip = map.pointForCoordinate(position);
    const QSizeF size = pinSize * scale;
    return {tip.x() - size.width() / 2, tip.y() - size.height(), size.width(), size.height()};
}

void Marker::paint(QPainter &painter, const MapView &map) const
{
    const QRectF box = frame(map);
    if (!map.shows(box))
        return;
    const double radius = box.width() / 2;
    const QPointF centre(box.center().x(), box.top() + radius);
    QPainterPath pin;
    pin.moveTo(box.center().x(), box.bottom());
    pin.arcTo(QRectF(box.left(), box.top(), box.width(), box.width()), -30, 240);
    pin.closeSubpath();
    painter.setPen(QPen(QColor(0x9c, 0x1c, 0x1c), 1));
    painter.setBrush(QColor(0xe5, 0x39, 0x35));
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius / 2.6, radius / 2.6);
}

bool Marker::contains(const QPointF &point, const MapView &map) const
{
    return frame(map).contains(point);
}

} // namespace platform
