#include "platform/ui/OverlayButton.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The keys that go back one screen close the full-screen one, wherever in it the keyboard is. A
// web page in it would keep every key it is given, and the window's own shortcut would take
// Alt+Left first: so the keys are caught on their way to any widget of the screen.
class BackKeysDismiss : public QObject
{
public:
    BackKeysDismiss(ViewController *screen, QWidget *view)
        : QObject(view)
        , m_screen(screen)
        , m_view(view)
    {
        view->setFocusPolicy(Qt::StrongFocus);
        view->installEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Show) {
            m_view->setFocus();
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        // Every receiver of a key passes here, the engine's own items among them, whose types are
        // not all known here: the screen's widgets are told apart by address alone.
        if (!m_screen || !Window::isBackKey(static_cast<QKeyEvent *>(event))
            || (watched != m_view && !m_view->findChildren<QObject *>().contains(watched)))
            return false;
        // Claimed, the key comes on as a key press instead of a shortcut.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            m_screen->dismiss(true);
        return true;
    }

private:
    QPointer<ViewController> m_screen;
    QWidget *m_view;
};

} // namespace

QPushButton *overlayButton(const QString &symbol, QWidget *parent)
{
    auto *button = new QPushButton(symbol, parent);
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
    QObject::connect(button, &QPushButton::clicked, screen, [screen] { screen->dismiss(true); });
    new BackKeysDismiss(screen, view);
    return button;
}

} // namespace platform
