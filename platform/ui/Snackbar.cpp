/*
 * show either hands the message to a test presenter or builds a Snackbar frame as a direct child
 * of the window, replacing older ones there. The frame lays out its text and optional button and
 * follows the window's resizes through an event filter. It deletes itself when its timer runs out
 * or its button is pressed.
 */
#include "platform/ui/Snackbar.h"

#include "platform/ui/ViewController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace platform {

namespace {
Snackbar::Presenter &presenterSlot()
{
    static Snackbar::Presenter presenter;
    return presenter;
}
constexpr int margin = 8;
} // namespace

void Snackbar::setPresenter(Presenter presenter)
{
    presenterSlot() = std::move(presenter);
}

void Snackbar::show(ViewController *over, Message message)
{
    if (!over)
        return;
    // When a presenter is set, it takes the message and no widget is made.
    if (const Presenter &presenter = presenterSlot()) {
        presenter(over, message);
        return;
    }
    QWidget *window = over->view()->window();
    // Only direct children of the window are searched, which is where every snackbar is parented.
    for (Snackbar *older : window->findChildren<Snackbar *>(QString(), Qt::FindDirectChildrenOnly))
        older->deleteLater();
    auto *snackbar = new Snackbar(std::move(message), window);
    // Qualified because this class's static show hides QWidget::show.
    snackbar->QFrame::show();
    snackbar->raise();
}

Snackbar::Snackbar(Message message, QWidget *window)
    : QFrame(window)
    , m_message(std::move(message))
{
    setObjectName(QStringLiteral("snackbar"));
    setStyleSheet(QStringLiteral("#snackbar{background:#323232;border-radius:6px;}"
                                 "QLabel{color:white;font-size:14px;}"
                                 "QPushButton{color:#4fc3f7;background:transparent;border:none;"
                                 "font-size:14px;font-weight:bold;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 12, 12);
    auto *label = new QLabel(m_message.text, this);
    // The message text is shown literally, never as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    if (!m_message.buttonTitle.isEmpty()) {
        auto *button = new QPushButton(m_message.buttonTitle, this);
        connect(button, &QPushButton::clicked, this, [this] {
            if (m_message.action)
                m_message.action();
            deleteLater();
        });
        layout->addWidget(button);
    }
    window->installEventFilter(this);
    placeInWindow();
    // The timer is bound to this frame, so it is dropped if the frame goes earlier.
    QTimer::singleShot(m_message.durationMs, this, &QObject::deleteLater);
}

void Snackbar::placeInWindow()
{
    QWidget *window = parentWidget();
    const int width = window->width() - 2 * margin;
    // Word wrap makes the height depend on the width; heightForWidth is -1 when the layout has no
    // such dependence, and then sizeHint is used. In a 400x800 window, a bar 48 high lands at (8,
    // 744) and is 384 wide.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(margin, window->height() - height - margin, width, height);
}

bool Snackbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeInWindow();
    return QFrame::eventFilter(watched, event);
}

} // namespace platform
