/*
 * Builds the large post cell: a rounded image that takes the spare space, above a caption held at
 * two lines and a comment line, on a white card that fills the cell edge to edge. bindViews hands
 * all three views to PostCell.
 */
#include "listkit/cells/PostCellLarge.h"

#include "listkit/cells/PostCellStyle.h"
#include "listkit/text/PlainTextLabel.h"

#include <QLabel>
#include <QVBoxLayout>

PostCellLarge::PostCellLarge(QWidget *parent)
    : PostCell(parent)
    , m_containerView(PostCellStyle::makeContainer())
    , m_imageView(new ImageView)
    , m_captionLabel(plainTextLabel(15, QFont::DemiBold, PostCellStyle::captionColor))
    , m_commentLabel(plainTextLabel(12, QFont::Normal, PostCellStyle::commentColor))
{
    m_imageView->setCornerRadius(PostCellStyle::cornerRadius);
    m_imageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Two lines whatever the title, so that the pictures of a strip line up.
    m_captionLabel->setFixedHeight(m_captionLabel->fontMetrics().lineSpacing() * 2);
    m_captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *content = new QVBoxLayout(m_containerView);
    content->setContentsMargins(0, 0, 0, 8);
    content->setSpacing(PostCellStyle::lineSpacing);
    // Stretch factor 1 gives the image whatever height the labels do not take, so taller cells
    // grow only the picture.
    content->addWidget(m_imageView, 1);
    content->addSpacing(4);
    content->addWidget(m_captionLabel);
    content->addWidget(m_commentLabel);
    PostCellStyle::fill(this, m_containerView);
    bindViews(m_imageView, m_captionLabel, m_commentLabel);
}
