#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// The app's window: its root screen's view fills it. The view is made when the window shows.
class Window : public QWidget
{
    Q_OBJECT

public:
    explicit Window(QWidget *parent = nullptr);

    ViewController *rootViewController() const { return m_root; }
    // The window keeps the root screen; a previous root that is not inside the new one goes.
    void setRootViewController(ViewController *root);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void embedRoot();

    QPointer<ViewController> m_root;
};

} // namespace platform
