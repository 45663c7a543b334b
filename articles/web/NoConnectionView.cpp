/*
 * Builds the no-connection panel: a centred, wrapping message above a rounded retry button, with
 * equal stretches above and below centring both vertically.
 */
#include "articles/web/NoConnectionView.h"

#include "platform/foundation/Strings.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoConnectionView::NoConnectionView(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(platform::Strings::localized(QStringLiteral("no_connection"))))
    , m_retryButton(new QPushButton(platform::Strings::localized(QStringLiteral("retry"))))
{
    setAutoFillBackground(true);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    // Plain text format, so a reason the owner sets is shown as written rather than read as
    // markup.
    m_label->setTextFormat(Qt::PlainText);
    m_retryButton->setStyleSheet(
        QStringLiteral("QPushButton { border-radius: 5px; padding: 8px 24px; background: #007aff; color: white; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 0, 32, 0);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addSpacing(16);
    layout->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    layout->addStretch();
}
