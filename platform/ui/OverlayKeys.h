#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

// The keys a view laid over the others answers (an alert, a sheet, a full-screen screen, the open
// drawer's dimmed front) for as long as nothing else lies over it: caught on their way to any
// widget of its window, before the window's own shortcuts, and announced by pressed(). So the view
// answers them whoever has the keyboard: a field or a web page inside it, or a widget beneath it
// that took the keyboard back (a screen laid over the view took it, then went). The view takes
// the keyboard when shown, giving it to its focus proxy if it has one. A key nobody listens for
// any more passes on. The view owns the catcher.
class OverlayKeys : public QObject
{
    Q_OBJECT

public:
    // Which keys are the view's.
    using Keys = std::function<bool(const QKeyEvent *event)>;

    OverlayKeys(QWidget *view, Keys keys);
    // The keys that go back one screen (Escape, Alt+Left, the Back key) as the view's way out.
    static OverlayKeys *backKeys(QWidget *view);

Q_SIGNALS:
    void pressed(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOnTop() const;
    bool isInWindow(const QObject *receiver) const;

    QWidget *m_view;
    Keys m_keys;
};

} // namespace platform
