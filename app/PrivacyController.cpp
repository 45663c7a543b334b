/*
 * Builds the consent screen as a vertically centred column: a large bold title, wrapped
 * explanatory text, a link-styled policy button and a filled agree button, both buttons in the
 * theme tint. shouldShowPrivacy decides from stored defaults whether the screen is needed at all.
 * The two buttons' clicks are wired in loadView to privacyClicked, which opens the policy outside
 * the app, and agreeClicked, which dismisses the screen and only then stores the agreement.
 */
#include "app/PrivacyController.h"

#include "app/bars/AppColors.h"
#include "app/config/Config.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/OpenExternally.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PrivacyController::PrivacyController(QObject *parent)
    : platform::ViewController(parent)
{
}

bool PrivacyController::shouldShowPrivacy()
{
    // Only the key's presence counts, so any stored value, not just "Yes", keeps the screen from
    // showing again.
    return !platform::UserDefaults::contains(hasAgreedKey);
}

void PrivacyController::loadView()
{
    auto *view = new QWidget;
    view->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    // This stretch and the one added after the buttons split the spare height equally, which keeps
    // the content centred vertically.
    layout->addStretch();

    auto *title = new QLabel(platform::Strings::localized(QStringLiteral("privacy_title")));
    QFont titleFont = title->font();
    // Scales the default size by 1.6, so a 10 point font becomes 16 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(platform::Strings::localized(QStringLiteral("privacy_text")));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(text);

    m_privacyButton = new QPushButton(platform::Strings::localized(QStringLiteral("privacy_button")));
    // A link to the policy page: link-coloured, underlined, with the hand pointer.
    m_privacyButton->setFlat(true);
    m_privacyButton->setCursor(Qt::PointingHandCursor);
    // The %1 placeholder is replaced by the theme tint's colour name, so the link matches the
    // agree button's fill.
    m_privacyButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                                  " text-decoration: underline; padding: 4px; }")
                                       .arg(AppColors::themeTintColor().name()));
    m_agreeButton = new QPushButton(platform::Strings::localized(QStringLiteral("privacy_agree")));
    m_agreeButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                                " border-radius: 8px; padding: 10px 24px; }")
                                     .arg(AppColors::themeTintColor().name()));
    layout->addWidget(m_privacyButton, 0, Qt::AlignCenter);
    layout->addWidget(m_agreeButton, 0, Qt::AlignCenter);
    layout->addStretch();

    connect(m_privacyButton, &QPushButton::clicked, this, &PrivacyController::privacyClicked);
    connect(m_agreeButton, &QPushButton::clicked, this, &PrivacyController::agreeClicked);
    // The view is handed over only after both buttons are connected.
    setView(view);
}

void PrivacyController::privacyClicked()
{
    // An address that does not parse is refused by the opener, and the alert says so.
    platform::openExternally(QUrl(Config::privacyPolicyUrl(), QUrl::StrictMode), this);
}

void PrivacyController::agreeClicked()
{
    // Agreement counts only once the screen has gone.
    dismiss(true, [] { platform::UserDefaults::setString(hasAgreedKey, QStringLiteral("Yes")); });
}
