#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

namespace platform {

// A modal alert (a card in the middle of the window) or action sheet (a list at its foot) with a
// title, a message and actions. Present it with ViewController::present; choosing an action
// dismisses the alert, then runs the action's handler. While nothing lies over it, it answers the
// keyboard whoever has it (see OverlayKeys): Return chooses the default action (the first of
// default style), Escape the cancel action (the one of cancel style); an alert with a single
// action takes both keys for it. Typing goes to its first text field.
class AlertController : public ViewController
{
    Q_OBJECT

public:
    enum class Style { Alert, ActionSheet };

    struct Action
    {
        enum class Style { Default, Cancel, Destructive };
        QString title;
        Style style = Style::Default;
        std::function<void()> handler;
    };

    AlertController(const QString &title, const QString &message, Style style = Style::Alert,
                    QObject *parent = nullptr);

    QString message() const { return m_message; }
    Style preferredStyle() const { return m_style; }
    void addAction(const Action &action);
    QList<Action> actions() const { return m_actions; }
    QStringList actionTitles() const;

    // A text field under the message (alert style), holding text at first.
    void addTextField(const QString &text);
    // The fields' current texts, in the order they were added.
    QStringList textFieldTexts() const;
    void setTextFieldText(int index, const QString &text);

    // What choosing the action with this title does; false when there is none.
    bool triggerAction(const QString &title);

    // Tests watch alerts as they are presented.
    using Observer = std::function<void(AlertController *alert)>;
    static void setPresentationObserver(Observer observer);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void choose(int index);
    void answerKey(int key);
    // The action a key chooses: the first of that style, or the only one; -1 when none.
    int actionFor(Action::Style style) const;

    QString m_message;
    Style m_style;
    QList<Action> m_actions;
    QStringList m_fieldTexts;
    QList<QPointer<QLineEdit>> m_fields;
    bool m_chosen = false;
};

} // namespace platform
