#pragma once

#include <QWidget>

class QVBoxLayout;

namespace platform {

class ViewController;

// The view of a full-screen modal screen such as a player: black, clear of the status bar and the
// safe area, with a close button at the top left (Escape closes too). The screen's content goes
// into content(), below the close button.
class FullScreenModalView : public QWidget
{
    Q_OBJECT

public:
    explicit FullScreenModalView(ViewController *screen);

    QVBoxLayout *content() const { return m_content; }

private:
    QVBoxLayout *m_content;
};

} // namespace platform
