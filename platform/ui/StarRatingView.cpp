/*
 * Paints starCount stars from one shared path. Each star is filled first in the empty colour, then
 * in the filled colour clipped to that star's share of the rating. The size follows from the star
 * size and spacing and is fixed, so layouts do not stretch the view.
 */
#include "platform/ui/StarRatingView.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A five-pointed star filling a square of side size at the origin, point up.
QPainterPath starPath(double size)
{
    QPainterPath path;
    // The ten corners alternate between the outer and inner radius, 36° apart starting straight
    // up. The centre sits 4% of size below the square's centre.
    const QPointF centre(size / 2, size / 2 + size * 0.04);
    const double outer = size / 2;
    const double inner = outer * 0.4;
    for (int corner = 0; corner < 10; ++corner) {
        const double radius = corner % 2 ? inner : outer;
        const double angle = qDegreesToRadians(-90.0 + corner * 36.0);
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (corner == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

StarRatingView::StarRatingView(QWidget *parent)
    : QWidget(parent)
{
    // With a fixed policy, the view keeps its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double StarRatingView::shownRating() const
{
    // NaN shows as no stars, and other values are kept within 0..starCount.
    return std::isnan(m_rating) ? 0 : std::clamp(m_rating, 0.0, double(starCount));
}

void StarRatingView::setRating(double rating)
{
    m_rating = rating;
    update();
}

void StarRatingView::setStarSize(int pixels)
{
    // At least one pixel. updateGeometry is called because sizeHint depends on the star size.
    m_starSize = qMax(1, pixels);
    updateGeometry();
    update();
}

void StarRatingView::setColors(const QColor &filled, const QColor &empty)
{
    m_filled = filled;
    m_empty = empty;
    update();
}

QSize StarRatingView::sizeHint() const
{
    // starCount stars and starCount-1 gaps in a row, one star high.
    return {starCount * m_starSize + (starCount - 1) * spacing(), m_starSize};
}

void StarRatingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath star = starPath(m_starSize);
    const double rating = shownRating();
    for (int index = 0; index < starCount; ++index) {
        painter.save();
        // Stars sit side by side, centred vertically when the widget is taller than one star.
        painter.translate(index * (m_starSize + spacing()), (height() - m_starSize) / 2.0);
        painter.fillPath(star, m_empty);
        // For rating 3.5, star index 3 gets 0.5 and is filled over its left half; index 4 gets 0
        // and stays empty.
        const double fill = std::clamp(rating - index, 0.0, 1.0);
        if (fill > 0) {
            painter.setClipRect(QRectF(0, 0, m_starSize * fill, m_starSize));
            painter.fillPath(star, m_filled);
        }
        painter.restore();
    }
}

} // namespace platform
