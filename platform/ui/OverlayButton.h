#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace platform {

class ViewController;

// A round, translucent 44-point button showing one symbol, for controls over pictures and video.
QPushButton *overlayButton(const QString &symbol, QWidget *parent);

// The close control of a full-screen modal screen: a ✕ overlay button on view, and the Escape key
// while view (which takes the focus when shown) or a child has it; both dismiss screen.
QPushButton *closeButton(ViewController *screen, QWidget *view);

} // namespace platform
