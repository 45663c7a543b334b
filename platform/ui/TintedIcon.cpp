/*
 * Recolours an icon to one flat colour while keeping its shape.
 */
#include "platform/ui/TintedIcon.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

QIcon tintedIcon(const QIcon &icon, const QColor &color, const QSize &size)
{
    if (icon.isNull())
        return icon;
    // Rendered at twice the requested size. The SourceIn fill keeps each pixel's alpha and
    // replaces its colour, so transparent areas stay transparent.
    QPixmap pixmap = icon.pixmap(size * 2);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace platform
