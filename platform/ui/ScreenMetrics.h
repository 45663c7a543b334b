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

    // The screen's long side in device pixels (a phone's native portrait height), unless one was set.
    static double nativePixelHeight();
    static void setNativePixelHeight(double pixels);

    // Back to the device's own values.
    static void reset();
};

} // namespace platform
