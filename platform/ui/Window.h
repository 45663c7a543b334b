#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// The app's window: its root screen's view fills it. The view is made when the window shows.
// Alt+Left, the Back key and Escape pop the top screen of the stack on display, as desktop users
// expect; Escape only when no text field has the focus (a search field cancels its search).
// Alt+Left and the Back key first let the screen in front go back within itself.
class Window : public QWidget
{
    Q_OBJECT

public:
    explicit Window(QWidget *parent = nullptr);

    // Alt+Left, the Back key or Escape: the keys that go back one screen.
    static bool isBackKey(const QKeyEvent *event);

    ViewController *rootViewController() const { return m_root; }
    // The window keeps the root screen; a previous root that is not inside the new one goes.
    void setRootViewController(ViewController *root);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Reached by the keys no widget took.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void embedRoot();
    void goBack();
    void popTopScreen();

    QPointer<ViewController> m_root;
};

} // namespace platform
