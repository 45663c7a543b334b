/*
 * Paints the layer's linear gradient into its frame, mapping the unit-square start and end points
 * onto frame coordinates.
 */
#include "platform/ui/GradientLayer.h"

#include <QLinearGradient>
#include <QPainter>

namespace platform {

void GradientLayer::paint(QPainter &painter) const
{
    if (colors.isEmpty() || frame.isEmpty())
        return;
    auto inFrame = [this](QPointF unit) {
        // In a frame at (10, 20) sized 100×40, (0.5, 1) maps to (60, 60).
        return QPointF(frame.x() + unit.x() * frame.width(), frame.y() + unit.y() * frame.height());
    };
    QLinearGradient gradient(inFrame(startPoint), inFrame(endPoint));
    // Three colours and no locations give stops at 0, 0.5 and 1; when fewer locations than colours
    // are given, the rest fall back to the even spread for their index.
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // Without locations the colours spread evenly.
        const double location =
            i < locations.size() ? locations[i] : (colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0.0);
        // Stops must lie in 0..1, so out-of-range locations are clamped.
        gradient.setColorAt(std::clamp(location, 0.0, 1.0), colors[i]);
    }
    painter.fillRect(frame, gradient);
}

} // namespace platform
