#include "platform/ui/OverlayKeys.h"

#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QWidget>

namespace platform {

// A web page in the view would keep every key it is given, the window's own shortcut would take
// Alt+Left first, and a widget beneath may hold the keyboard: so the keys are watched on their way
// to every receiver.
OverlayKeys::OverlayKeys(QWidget *view, Keys keys)
    : QObject(view)
    , m_view(view)
    , m_keys(std::move(keys))
{
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    qApp->installEventFilter(this);
}

OverlayKeys *OverlayKeys::backKeys(QWidget *view)
{
    return new OverlayKeys(view, &Window::isBackKey);
}

bool OverlayKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Show) {
        m_view->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!m_keys(key) || !isSignalConnected(QMetaMethod::fromSignal(&OverlayKeys::pressed)) || !m_view->isVisible()
        || !isOnTop() || !isInWindow(watched))
        return false;
    // Claimed, the key comes on as a key press instead of a shortcut.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        Q_EMIT pressed(key->key());
    return true;
}

// Nothing shown after the view, or after a widget it lies in, covers it: screens presented later
// lie over the window's whole content, a later toast only over part of it.
bool OverlayKeys::isOnTop() const
{
    for (QWidget *inner = m_view; !inner->isWindow(); inner = inner->parentWidget()) {
        const QObjectList &siblings = inner->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(inner) + 1; i < siblings.size(); ++i) {
            if (!siblings.at(i)->isWidgetType())
                continue;
            const auto *sibling = static_cast<const QWidget *>(siblings.at(i));
            if (sibling->isVisible() && sibling->geometry().contains(inner->geometry()))
                return false;
        }
    }
    return true;
}

// Every receiver of a key passes here, the engine's own items among them, whose types are not all
// known here: a receiver is the window's when the window is among its owners.
bool OverlayKeys::isInWindow(const QObject *receiver) const
{
    const QWidget *window = m_view->window();
    for (const QObject *owner = receiver; owner; owner = owner->parent()) {
        if (owner == window)
            return true;
    }
    return false;
}

} // namespace platform
