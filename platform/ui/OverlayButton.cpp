#include "platform/ui/OverlayButton.h"

#include "platform/ui/ViewController.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

class EscapeDismisses : public QObject
{
public:
    EscapeDismisses(ViewController *screen, QWidget *view)
        : QObject(view)
        , m_screen(screen)
    {
        view->setFocusPolicy(Qt::StrongFocus);
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            static_cast<QWidget *>(watched)->setFocus();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
                   && m_screen) {
            m_screen->dismiss(true);
            return true;
        }
        return false;
    }

private:
    QPointer<ViewController> m_screen;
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
    new EscapeDismisses(screen, view);
    return button;
}

} // namespace platform
