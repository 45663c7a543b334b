#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace platform {

class ViewController;

// A round, translucent 44-point button showing one symbol, for controls over pictures and video.
QPushButton *overlayButton(const QString &symbol, QWidget *parent);

// The close control of a full-screen modal screen: a ✕ overlay button on view, and the keys that
// go back one screen (Escape, Alt+Left, the Back key) while view (which takes the focus when
// shown) or a widget inside it has the keyboard, a web page included; each dismisses screen.
QPushButton *closeButton(ViewController *screen, QWidget *view);

} // namespace platform
