#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>

namespace platform {

// Bar icons are templates: only their shape counts, drawn in the bar's tint colour.
QIcon tintedIcon(const QIcon &icon, const QColor &color, const QSize &size);

} // namespace platform
