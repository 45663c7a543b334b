#pragma once

#include <QFrame>
#include <QString>
#include <functional>

namespace platform {

class ViewController;

// A short message along the bottom of the window, with an optional button; it goes away by
// itself after its duration. A newer message replaces an older one in the same window.
class Snackbar : public QFrame
{
    Q_OBJECT

public:
    struct Message
    {
        QString text;
        QString buttonTitle;          // no button when empty
        std::function<void()> action; // runs when the button is pressed
        int durationMs = 3000;
    };

    static void show(ViewController *over, Message message);

    // Tests record the messages instead; an empty presenter restores showing them.
    using Presenter = std::function<void(ViewController *over, const Message &message)>;
    static void setPresenter(Presenter presenter);

    const Message &message() const { return m_message; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Snackbar(Message message, QWidget *window);
    void placeInWindow();

    Message m_message;
};

} // namespace platform
