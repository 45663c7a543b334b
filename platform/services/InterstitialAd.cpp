/*
 * Shows a loaded ad as a widget covering its root's whole window and tells the delegate each step.
 * present reports a failure when the ad is already shown or gets no root. Otherwise adWillPresent
 * comes first, and then the overlay is built. close, from the button or a back key, removes the
 * overlay and reports the dismissal, and the destructor deletes an overlay that is still shown.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/foundation/Strings.h"
#include "platform/services/FullScreenContentDelegate.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

InterstitialAd::InterstitialAd(QObject *parent)
    : QObject(parent)
{
}

InterstitialAd::~InterstitialAd()
{
    // The overlay is a child of the window, not of the ad, so it must be deleted here. Once the
    // window has already deleted it, the QPointer is null and this deletes nothing.
    delete m_overlay.data();
}

void InterstitialAd::present(ViewController *root)
{
    // Only one overlay at a time: a second present while shown reports a failure and leaves the
    // first overlay in place.
    if (m_overlay || !root) {
        if (m_delegate)
            m_delegate->adDidFailToPresentFullScreenContent();
        return;
    }
    if (m_delegate)
        m_delegate->adWillPresentFullScreenContent();
    QWidget *window = root->view()->window();
    m_overlay = new QWidget(window);
    m_overlay->setObjectName(QStringLiteral("interstitialAd"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet(QStringLiteral("#interstitialAd { background: #202024; } QLabel { color: white; }"));
    auto *column = new QVBoxLayout(m_overlay);
    auto *close = new QPushButton(Strings::localized(QStringLiteral("close")), m_overlay);
    close->setStyleSheet(QStringLiteral("QPushButton { color: white; border: 1px solid white; border-radius: 14px; "
                                        "padding: 4px 14px; background: transparent; }"));
    connect(close, &QPushButton::clicked, this, &InterstitialAd::close);
    connect(OverlayKeys::backKeys(m_overlay), &OverlayKeys::pressed, this, &InterstitialAd::close);
    column->addWidget(close, 0, Qt::AlignRight | Qt::AlignTop);
    column->addStretch();
    auto *label = new QLabel(Strings::localized(QStringLiteral("test_ad")), m_overlay);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(28);
    font.setBold(true);
    label->setFont(font);
    column->addWidget(label);
    column->addStretch();
    m_overlay->setGeometry(window->rect());
    m_overlay->show();
    m_overlay->raise();
}

void InterstitialAd::close()
{
    if (!m_overlay)
        return;
    // deleteLater, because close can run from a signal of the overlay's own button. Clearing the
    // pointer before the delegate hears makes isPresented false and turns a second close into a
    // no-op.
    m_overlay->deleteLater();
    m_overlay = nullptr;
    if (m_delegate)
        m_delegate->adDidDismissFullScreenContent();
}

} // namespace platform
