/*
 * Builds the placeholder view: one centred grey label that shows the screen's title and keeps
 * following later title changes.
 */
#include "app/PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(QObject *parent)
    : platform::ViewController(parent)
{
    // A title set before loadView finds no label and is skipped here; loadView then reads title()
    // when it makes the label.
    connect(this, &ViewController::titleChanged, this, [this](const QString &title) {
        if (m_titleLabel)
            m_titleLabel->setText(title);
    });
}

void PlaceholderScreen::loadView()
{
    auto *view = new QWidget;
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("background: white;"));
    auto *column = new QVBoxLayout(view);
    m_titleLabel = new QLabel(title(), view);
    // Plain text, so a title containing markup is shown as written rather than rendered.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color: #8e8e93; font-size: 20px;"));
    column->addWidget(m_titleLabel);
    setView(view);
}
