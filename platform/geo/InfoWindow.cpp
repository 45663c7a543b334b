/*
 * Lays out and paints a marker's bubble. frame() measures the bold title and the snippet, each
 * wrapped to at most 220 points, and centres the box above the marker's pin with room for the
 * arrow. paint() works out that frame again, draws the outline, then draws both texts inside the
 * padding.
 */
#include "platform/geo/InfoWindow.h"

#include "platform/geo/MapView.h"
#include "platform/geo/Marker.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace platform {
namespace {

constexpr double maxTextWidth = 220;
constexpr double padding = 10;
constexpr double arrowHeight = 8;
constexpr int wrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

QFont titleFont(const MapView &map)
{
    QFont font = map.font();
    font.setBold(true);
    return font;
}

QRectF textBox(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return {};
    // The 220-point width bounds the wrapping, and the 10000-point height lets the text run to as
    // many lines as it needs.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, maxTextWidth, 10000), wrapFlags, text);
}

} // namespace

QRectF InfoWindow::frame(const Marker &marker, const MapView &map)
{
    const QRectF title = textBox(titleFont(map), marker.title);
    const QRectF snippet = textBox(map.font(), marker.snippet);
    // The 40-point floor keeps every bubble at least 60 points wide with padding; with both texts
    // empty it is 60 by 20.
    const double width = std::max({title.width(), snippet.width(), 40.0}) + 2 * padding;
    const double height = title.height() + snippet.height() + 2 * padding;
    const QRectF pin = marker.frame(map);
    return {pin.center().x() - width / 2, pin.top() - arrowHeight - height, width, height};
}

void InfoWindow::paint(QPainter &painter, const Marker &marker, const MapView &map)
{
    const QRectF box = frame(marker, map);
    QPainterPath bubble;
    bubble.addRoundedRect(box, 6, 6);
    QPolygonF arrow;
    arrow << QPointF(box.center().x() - arrowHeight, box.bottom())
          << QPointF(box.center().x() + arrowHeight, box.bottom())
          << QPointF(box.center().x(), box.bottom() + arrowHeight);
    bubble.addPolygon(arrow);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(Qt::white);
    // simplified() merges the arrow and the rounded box into one outline, so no stroke is drawn
    // along the seam between them.
    painter.drawPath(bubble.simplified());

    painter.setPen(Qt::black);
    const QRectF text = box.adjusted(padding, padding, -padding, -padding);
    painter.setFont(titleFont(map));
    const QRectF title = textBox(painter.font(), marker.title);
    painter.drawText(text, wrapFlags, marker.title);
    painter.setFont(map.font());
    painter.setPen(QColor(0x55, 0x55, 0x55));
    // The snippet starts below the measured title height; an empty title measures zero, so the
    // snippet then begins at the top.
    painter.drawText(text.adjusted(0, title.height(), 0, 0), wrapFlags, marker.snippet);
}

} // namespace platform
