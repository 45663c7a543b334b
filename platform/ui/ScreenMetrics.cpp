/*
 * Keeps device values that can be overridden in one static Metrics. A zero or empty value counts
 * as unset; the size getters then ask the primary screen, and return zero when there is none.
 */
#include "platform/ui/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

struct Metrics
{
    double statusBarHeight = 0.0;
    QMarginsF safeAreaInsets;
    QSizeF screenSize;
    double nativePixelHeight = 0.0;
};

Metrics &metrics()
{
    static Metrics values;
    return values;
}

} // namespace

double ScreenMetrics::statusBarHeight()
{
    return metrics().statusBarHeight;
}

void ScreenMetrics::setStatusBarHeight(double height)
{
    // Negative heights are stored as 0.
    metrics().statusBarHeight = std::max(0.0, height);
}

QMarginsF ScreenMetrics::safeAreaInsets()
{
    return metrics().safeAreaInsets;
}

void ScreenMetrics::setSafeAreaInsets(const QMarginsF &insets)
{
    metrics().safeAreaInsets = insets;
}

QSizeF ScreenMetrics::screenSize()
{
    if (!metrics().screenSize.isEmpty())
        return metrics().screenSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {};
}

void ScreenMetrics::setScreenSize(const QSizeF &size)
{
    metrics().screenSize = size;
}

double ScreenMetrics::nativePixelHeight()
{
    if (metrics().nativePixelHeight > 0.0)
        return metrics().nativePixelHeight;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return std::max(screen->size().width(), screen->size().height()) * screen->devicePixelRatio();
    return 0.0;
}

void ScreenMetrics::setNativePixelHeight(double pixels)
{
    // Zero or a negative value means unset, so the screen is asked again.
    metrics().nativePixelHeight = std::max(0.0, pixels);
}

void ScreenMetrics::reset()
{
    // Clears every override at once.
    metrics() = Metrics{};
}

} // namespace platform
