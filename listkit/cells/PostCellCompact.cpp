/*
 * Lays out the compact cell: a fixed-width rounded image on the left, top-aligned, beside a column
 * of caption and comment labels inside the style's container. The image's height follows a 0.75
 * aspect constraint held by the cell, which showVideo weakens after filling the cell.
 */
#include "listkit/cells/PostCellCompact.h"

#include "listkit/cells/PostCellStyle.h"
#include "listkit/text/PlainTextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int imageWidth = 110;
// Example: at width 110 the image is lround(110 x 0.75) = lround(82.5) = 83 high.
constexpr double imageAspect = 0.75;

} // namespace

PostCellCompact::PostCellCompact(QWidget *parent)
    : PostCell(parent)
    , m_containerView(PostCellStyle::makeContainer())
    , m_imageView(new ImageView)
    , m_captionLabel(plainTextLabel(PostCellStyle::captionSize, QFont::DemiBold, PostCellStyle::captionColor))
    , m_commentLabel(plainTextLabel(PostCellStyle::commentSize, QFont::Normal, PostCellStyle::commentColor))
    , m_aspectRatioConstraint(std::make_shared<AspectRatioConstraint>(AspectRatioConstraint{imageAspect, 1000}))
{
    m_imageView->setCornerRadius(PostCellStyle::cornerRadius);
    m_imageView->setFixedWidth(imageWidth);
    m_imageView->addConstraint(m_aspectRatioConstraint);

    auto *text = new QVBoxLayout;
    text->setSpacing(PostCellStyle::lineSpacing);
    text->addWidget(m_captionLabel);
    text->addWidget(m_commentLabel);
    // The stretch keeps both labels at the top when the image makes the row taller than the text.
    text->addStretch();
    auto *content = new QHBoxLayout(m_containerView);
    content->setContentsMargins(PostCellStyle::padding);
    content->setSpacing(12);
    content->addWidget(m_imageView, 0, Qt::AlignTop);
    content->addLayout(text, 1);
    PostCellStyle::fill(this, m_containerView);
    bindViews(m_imageView, m_captionLabel, m_commentLabel);
}

void PostCellCompact::showVideo(const Video &video)
{
    PostCell::showVideo(video);
    // At 999 it yields to a priority-1000 constraint, the default that updateAspectRatio gives;
    // alone, it still sets the height.
    m_aspectRatioConstraint->priority = 999;
    // The change is made on the shared object in place, so the view must be told to ask its height
    // again.
    m_imageView->constraintsChanged();
}
