#pragma once

#include <QColor>

// The app-wide colours.
namespace AppColors {
inline QColor themeTintColor() { return QColor::fromRgbF(0.2f, 0.6f, 0.86f, 1.0f); }
inline QColor gradientDeepColor() { return QColor::fromRgbF(0.11f, 0.38f, 0.94f, 1.0f); }
inline QColor gradientBrightColor() { return QColor::fromRgbF(0.11f, 0.73f, 0.85f, 1.0f); }
inline QColor drawerTextColor() { return QColor(Qt::white); }
// The platform's light-text colour: white at 60 %.
inline QColor drawerSecondaryTextColor() { return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.6f); }
} // namespace AppColors
