#include "platform/ui/FullScreenBackKeys.h"

#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QWidget>

namespace platform {

// A web page in the view would keep every key it is given, and the window's own shortcut would
// take Alt+Left first: so the keys are watched on their way to every receiver.
FullScreenBackKeys::FullScreenBackKeys(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    qApp->installEventFilter(this);
}

bool FullScreenBackKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Show) {
        m_view->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    // Every receiver of a key passes here, the engine's own items among them, whose types are not
    // all known here: the view's widgets are told apart by address alone.
    // A key nobody listens for any more (the screen that did is gone) passes on.
    if (!Window::isBackKey(static_cast<QKeyEvent *>(event))
        || (watched != m_view && !m_view->findChildren<QObject *>().contains(watched))
        || !isSignalConnected(QMetaMethod::fromSignal(&FullScreenBackKeys::pressed)))
        return false;
    // Claimed, the key comes on as a key press instead of a shortcut.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        Q_EMIT pressed();
    return true;
}

} // namespace platform
