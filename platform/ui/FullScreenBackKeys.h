#pragma once

#include <QObject>

class QWidget;

namespace platform {

// The keys that go back one screen (Escape, Alt+Left, the Back key) as a full-screen view's way
// out: caught on their way to the view or any widget inside it, a web page included, before the
// window's own shortcuts, and announced by pressed(). The view takes the keyboard when shown. It
// owns the catcher.
class FullScreenBackKeys : public QObject
{
    Q_OBJECT

public:
    explicit FullScreenBackKeys(QWidget *view);

Q_SIGNALS:
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_view;
};

} // namespace platform
