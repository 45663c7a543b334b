#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>

#include <QPushButton>

// The privacy consent shown over everything until the user agrees. Agreement is remembered
// under "hasAgreed" once the screen has gone.
class PrivacyController : public platform::ViewController
{
    Q_OBJECT

public:
    static inline const QString hasAgreedKey = QStringLiteral("hasAgreed");

    explicit PrivacyController(QObject *parent = nullptr);

    // True while nothing is stored under "hasAgreed".
    static bool shouldShowPrivacy();

    QPushButton *privacyButton() const { return m_privacyButton; }
    QPushButton *agreeButton() const { return m_agreeButton; }

    // Opens the privacy policy outside the app; an alert says when nothing could open it.
    void privacyClicked();
    // Closes the screen, then records the agreement.
    void agreeClicked();

protected:
    void loadView() override;

private:
    QPointer<QPushButton> m_privacyButton;
    QPointer<QPushButton> m_agreeButton;
};
