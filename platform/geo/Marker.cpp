/*
 * Draws map pins and tells where they are: a pin's frame in view points hangs above its tip at the
 * marker's position and scales with the marker's scale. Pins at full size are copied from one
 * picture cached per pixel ratio; scaled ones are drawn as paths each time.
 */
#include "platform/geo/Marker.h"

#include "platform/geo/MapView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

constexpr QSizeF pinSize(24, 34);
// Room around the pin in its picture for the outline's outer half.
constexpr double pictureMargin = 1;

void paintPin(QPainter &painter, const QRectF &box)
{
    // The head is a circle as wide as the box, at its top; the tip is the box's bottom centre.
    const double radius = box.width() / 2;
    const QPointF centre(box.center().x(), box.top() + radius);
    QPainterPath pin;
    pin.moveTo(box.center().x(), box.bottom());
    // The arc starts 30 degrees below the right side and sweeps 240 degrees round to 30 below the
    // left; arcTo first draws a line from the tip to the arc's start, and closing the path draws
    // the other side back to the tip.
    pin.arcTo(QRectF(box.left(), box.top(), box.width(), box.width()), -30, 240);
    pin.closeSubpath();
    painter.setPen(QPen(QColor(0x9c, 0x1c, 0x1c), 1));
    painter.setBrush(QColor(0xe5, 0x39, 0x35));
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius / 2.6, radius / 2.6);
}

// The pin at its full size, drawn once per pixel ratio: a view may show many pins, and copying a
// picture costs a small part of drawing the outline.
QPixmap pinPicture(double pixelRatio)
{
    const QString key = u"platform.geo.pin@"_s + QString::number(pixelRatio);
    QPixmap picture;
    // The cache may have evicted the picture, in which case it is drawn again.
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QSizeF size = pinSize.grownBy({pictureMargin, pictureMargin, pictureMargin, pictureMargin});
    // At ratio 2 the 26 by 36 point picture is 52 by 72 pixels.
    picture = QPixmap((size * pixelRatio).toSize());
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPin(painter, QRectF(QPointF(pictureMargin, pictureMargin), pinSize));
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

QRectF Marker::frame(const MapView &map) const
{
    const QPointF tip = map.pointForCoordinate(position);
    const QSizeF size = pinSize * scale;
    // At scale 0.5 the frame is 12 by 17 points, still centred above the tip.
    return {tip.x() - size.width() / 2, tip.y() - size.height(), size.width(), size.height()};
}

void Marker::paint(QPainter &painter, const MapView &map) const
{
    const QRectF box = frame(map);
    if (!map.shows(box))
        return;
    // A popping pin is drawn as a path at its own size rather than from the full-size picture.
    if (scale != 1) {
        paintPin(painter, box);
        return;
    }
    // The picture includes the margin, so it is placed that far up and left of the frame.
    painter.drawPixmap(box.topLeft() - QPointF(pictureMargin, pictureMargin),
                       pinPicture(painter.device()->devicePixelRatioF()));
}

bool Marker::contains(const QPointF &point, const MapView &map) const
{
    // A rectangle test, so the empty corners beside the pin's point count as the pin.
    return frame(map).contains(point);
}

} // namespace platform
