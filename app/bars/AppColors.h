#pragma once

#include "app/config/Config.h"

#include <QColor>

// The app-wide colours. The brand's three are per-build settings (cmake/Settings.cmake); the
// article pages' style sheet takes the tint from here too.
namespace AppColors {
inline QColor themeTintColor()
{
    return QColor::fromString(Config::themeTintColor());
}
inline QColor gradientDeepColor()
{
    return QColor::fromString(Config::gradientDeepColor());
}
inline QColor gradientBrightColor()
{
    return QColor::fromString(Config::gradientBrightColor());
}
inline QColor drawerTextColor()
{
    return QColor(Qt::white);
}
// The platform's light-text colour: white at 60 %.
inline QColor drawerSecondaryTextColor()
{
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.6f);
}
} // namespace AppColors
