#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace platform {

// What a phone tells its screens about the device: the status bar's height (none on a desktop),
// the safe-area insets and the screen's size. Tests set them to act as a phone.
class ScreenMetrics
{
public:
    static double statusBarHeight();
    static void setStatusBarHeight(double height);

    static QMarginsF safeAreaInsets();
    static void setSafeAreaInsets(const QMarginsF &insets);

    // The primary screen's size unless one was set.
    static QSizeF screenSize();
    static void setScreenSize(const QSizeF &size);

    // Back to the device's own values.
    static void reset();
};

} // namespace platform
