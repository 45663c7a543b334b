#include "platform/ui/Window.h"

#include "platform/ui/ViewController.h"

namespace platform {

Window::Window(QWidget *parent)
    : QWidget(parent)
{
}

void Window::setRootViewController(ViewController *root)
{
    if (m_root == root)
        return;
    if (m_root && m_root->parent() == this && m_root->isViewLoaded())
        m_root->view()->hide();
    ViewController *previous = m_root;
    m_root = root;
    if (previous && previous->parent() == this)
        previous->deleteLater();
    if (root && !root->parent())
        root->setParent(this);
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
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
}

} // namespace platform
