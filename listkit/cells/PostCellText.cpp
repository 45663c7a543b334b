/*
 * Builds the text-only post cell: caption over comment inside the padded white card, the card
 * filling the cell. bindViews gets nullptr for the image view, as this cell has none.
 */
#include "listkit/cells/PostCellText.h"

#include "listkit/cells/PostCellStyle.h"
#include "listkit/text/PlainTextLabel.h"

#include <QLabel>
#include <QVBoxLayout>

PostCellText::PostCellText(QWidget *parent)
    : PostCell(parent)
    , m_captionLabel(plainTextLabel(PostCellStyle::captionSize, QFont::DemiBold, PostCellStyle::captionColor))
    , m_containerView(PostCellStyle::makeContainer())
    , m_commentLabel(plainTextLabel(PostCellStyle::commentSize, QFont::Normal, PostCellStyle::commentColor))
{
    auto *content = new QVBoxLayout(m_containerView);
    content->setContentsMargins(PostCellStyle::padding);
    content->setSpacing(PostCellStyle::lineSpacing);
    content->addWidget(m_captionLabel);
    content->addWidget(m_commentLabel);
    PostCellStyle::fill(this, m_containerView);
    bindViews(nullptr, m_captionLabel, m_commentLabel);
}
