#pragma once

#include <optional>

class QWidget;

// On a window wider than a phone's, a picture as tall as its full width makes it would fill the
// window: such pictures stop at half the window's height (shown centred, cropped or fitted), so that
// what follows them stays in view. Phones keep the full-width picture: no cap.
std::optional<int> widePictureHeightCap(const QWidget *window);
