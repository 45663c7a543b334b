#include "listkit/cells/PostCellImmersive.h"

#include "listkit/cells/CellBackground.h"
#include "listkit/cells/PostCellStyle.h"
#include "listkit/text/PlainTextLabel.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a full-bleed cell whose image covers the whole cell, kept to its rect by resizeEvent
// rather than a layout. A layout pushes a gradient shade holding the caption and date to the
// bottom. setTab reuses the cell for a tab, showing its icon and name with no date.
PostCellImmersive::PostCellImmersive(QWidget *parent)
    : PostCell(parent)
    , m_imageView(new ImageView(this))
    , m_captionLabel(plainTextLabel(20, QFont::Bold, Qt::white))
    , m_dateLabel(plainTextLabel(PostCellStyle::commentSize, QFont::Normal, QColor(255, 255, 255, 220)))
{
    // The dark fill shows wherever no picture has loaded.
    fillCellBackground(this, QColor(0x2c, 0x2c, 0x2e));

    // The texts sit on a shade that darkens towards the foot, so they read over any picture.
    auto *shade = new QWidget;
    shade->setAttribute(Qt::WA_StyledBackground);
    shade->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(0,0,0,0), stop:1 rgba(0,0,0,170));"));
    // Transparent labels let the gradient show through behind the text.
    m_captionLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    m_dateLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *texts = new QVBoxLayout(shade);
    texts->setContentsMargins(16, 32, 16, 14);
    texts->setSpacing(PostCellStyle::lineSpacing);
    texts->addWidget(m_captionLabel);
    texts->addWidget(m_dateLabel);

    // The image is in no layout; made as the first child, it is drawn beneath the shade added
    // later.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(shade);
    bindViews(m_imageView, m_captionLabel, m_dateLabel);
}

void PostCellImmersive::setTab(std::optional<Tab> tab)
{
    m_tab = std::move(tab);
    if (!m_tab)
        return;
    showImage(m_imageView, m_tab->icon);
    setText(m_captionLabel, m_tab->name);
    // A tab has no date, so a date left from an earlier record is cleared.
    m_dateLabel->clear();
}

void PostCellImmersive::resizeEvent(QResizeEvent *event)
{
    PostCell::resizeEvent(event);
    // The image is resized after the base handles the event, so it covers the cell at every size.
    m_imageView->setGeometry(rect());
}
