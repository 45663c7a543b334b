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
    if (!root)
        return;
    if (!root->parent())
        root->setParent(this);
    root->view()->setParent(this);
    root->view()->setGeometry(rect());
    root->view()->show();
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->view()->setGeometry(rect());
}

} // namespace platform
