#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace platform {

class ViewController;

// A round, translucent 44-point button showing one symbol, for controls over pictures and video.
QPushButton *overlayButton(const QString &symbol, QWidget *parent);

// The close control of a full-screen modal screen: a ✕ overlay button on view, and the keys that
// go back one screen (Escape, Alt+Left, the Back key) while nothing lies over view, whoever has the
// keyboard, a web page inside it included (see OverlayKeys); each dismisses screen.
QPushButton *closeButton(ViewController *screen, QWidget *view);

} // namespace platform
