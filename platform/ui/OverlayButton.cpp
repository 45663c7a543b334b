/*
 * Builds round symbol buttons for controls over pictures and video, and wires a close button so
 * that both its click and the view's back keys dismiss the screen.
 */
#include "platform/ui/OverlayButton.h"

#include "platform/ui/OverlayKeys.h"
#include "platform/ui/ViewController.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace platform {

QPushButton *overlayButton(const QString &symbol, QWidget *parent)
{
    auto *button = new QPushButton(symbol, parent);
    // A 44-point square with a 22-pixel corner radius draws as a circle; NoFocus lets a click
    // leave the keyboard where it was.
    button->setFixedSize(44, 44);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(u"QPushButton{color:white;background:rgba(255,255,255,40);border:none;"
                          "border-radius:22px;font-size:20px;}"_s);
    return button;
}

QPushButton *closeButton(ViewController *screen, QWidget *view)
{
    auto *button = overlayButton(u"\u2715"_s, view);
    button->setAccessibleName(u"Close"_s);
    const auto dismiss = [screen] { screen->dismiss(true); };
    // With screen as the context, the connection ends when screen is destroyed, so the lambda
    // never runs with a dangling screen.
    QObject::connect(button, &QPushButton::clicked, screen, dismiss);
    QObject::connect(OverlayKeys::backKeys(view), &OverlayKeys::pressed, screen, dismiss);
    return button;
}

} // namespace platform
