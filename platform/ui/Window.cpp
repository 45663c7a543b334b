/*
 * Routes the back keys to the screen on display and keeps the root screen's view filling the
 * window. goBack first asks the front screen, found by following presented and visible child
 * screens, to go back within itself, and only then pops the topmost poppable stack. Escape reaches
 * keyPressEvent only when no widget took it. The root's view is embedded when the window shows and
 * resized with it, and setRootViewController deletes a previous root only when the window is its
 * parent.
 */
#include "platform/ui/Window.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <algorithm>

namespace platform {

namespace {
// Shortcuts, so that a focused list or page cannot take them for its own use first.
const QKeyCombination backShortcuts[] = {QKeyCombination(Qt::AltModifier, Qt::Key_Left), QKeyCombination(Qt::Key_Back)};
// A text field keeps Escape for itself (a search field cancels its search).
const QKeyCombination escape(Qt::Key_Escape);

bool isTextField(const QWidget *widget)
{
    // With nothing focused every cast of null gives null, so this is false and Escape pops.
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

// The screen the user looks at: the one presented last, else, down from screen, the last shown
// child (the top of a stack, the selected tab), to the deepest.
ViewController *frontScreen(ViewController *screen)
{
    // A presented screen wins over the children of the screen beneath it.
    if (ViewController *presented = screen->presentedViewController())
        return frontScreen(presented);
    const QList<ViewController *> children = screen->childViewControllers();
    // Walks from the last child, so the last visible one counts. With none visible, this screen is
    // the front.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isVisible())
            return frontScreen(*child);
    }
    return screen;
}
} // namespace

Window::Window(QWidget *parent)
    : QWidget(parent)
{
    // Each shortcut is a child of the window, so it goes with the window.
    for (const QKeyCombination keys : backShortcuts) {
        auto *back = new QShortcut(QKeySequence(keys), this);
        connect(back, &QShortcut::activated, this, &Window::goBack);
    }
}

bool Window::isBackKey(const QKeyEvent *event)
{
    const QKeyCombination keys = event->keyCombination();
    // Escape counts too, though it is not a shortcut.
    return keys == escape
           || std::find(std::begin(backShortcuts), std::end(backShortcuts), keys) != std::end(backShortcuts);
}

void Window::goBack()
{
    // A screen that handled the back itself returns true, and nothing is popped.
    if (m_root && frontScreen(m_root)->goBackWithin())
        return;
    popTopScreen();
}

void Window::popTopScreen()
{
    if (NavigationController *navigation = NavigationController::topmostPoppable(m_root))
        navigation->popViewController(true);
}

void Window::keyPressEvent(QKeyEvent *event)
{
    if (event->keyCombination() == escape && !isTextField(QApplication::focusWidget())) {
        popTopScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::setRootViewController(ViewController *root)
{
    if (m_root == root)
        return;
    // The view is hidden at once because deleteLater only removes it on a later event-loop turn;
    // isViewLoaded keeps a view from being made just to hide it.
    if (m_root && m_root->parent() == this && m_root->isViewLoaded())
        m_root->view()->hide();
    ViewController *previous = m_root;
    m_root = root;
    // A root that the window does not parent belongs elsewhere and is left alone.
    if (previous && previous->parent() == this)
        previous->deleteLater();
    if (root && !root->parent())
        root->setParent(this);
    // A hidden window embeds the root later, from showEvent.
    if (isVisible())
        embedRoot();
}

void Window::embedRoot()
{
    if (!m_root)
        return;
    QWidget *rootView = m_root->view();
    if (rootView->parentWidget() != this)
        rootView->setParent(this);
    rootView->setGeometry(rect());
    rootView->show();
}

void Window::showEvent(QShowEvent *event)
{
    embedRoot();
    QWidget::showEvent(event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // isViewLoaded keeps a resize from making the view before the window shows.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
}

} // namespace platform
