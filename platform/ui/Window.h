#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class ViewController;

// The app's window: its root screen's view fills it.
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

private:
    QPointer<ViewController> m_root;
};

} // namespace platform
