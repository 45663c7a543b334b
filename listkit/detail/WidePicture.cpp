/*
 * Only windows wider than 600 get a cap, half their height; a null or narrower window gets none.
 */
#include "listkit/detail/WidePicture.h"

#include <QWidget>

namespace {
constexpr int phoneMaximumWidth = 600;
constexpr double pictureShareOfWideWindow = 0.5;
} // namespace

std::optional<int> widePictureHeightCap(const QWidget *window)
{
    if (!window || window->width() <= phoneMaximumWidth)
        return std::nullopt;
    // A 1024 by 768 window gives 384.
    return int(window->height() * pictureShareOfWideWindow);
}
