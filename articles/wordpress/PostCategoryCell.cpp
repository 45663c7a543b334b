/*
 * Draws one category chip. The name sits in a plain-text, centred white label, and the rounded
 * gradient container is painted behind it in paintEvent. The layout margins and sizeHint use the
 * same two constants, outerMargin and captionPadding, so the painted container and the label's
 * position agree. setCategory changes the caption and asks the layout for a new size.
 */
#include "articles/wordpress/PostCategoryCell.h"

#include "app/bars/AppColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Space around the rounded container, so that neighbouring chips do not touch.
constexpr int outerMargin = 4;
// Space between the container's edge and the caption.
constexpr int captionPadding = 12;

} // namespace

PostCategoryCell::PostCategoryCell(QWidget *parent)
    : platform::CollectionViewCell(parent)
    , m_captionLabel(new QLabel)
{
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: transparent;"));

    auto *layout = new QHBoxLayout(this);
    // The side inset stacks the caption padding on the outer margin: 4 + 12 = 16 from each side
    // edge, but only 4 from the top and bottom.
    const int inset = outerMargin + captionPadding;
    layout->setContentsMargins(inset, outerMargin, inset, outerMargin);
    layout->addWidget(m_captionLabel);
}

void PostCategoryCell::setCategory(const std::shared_ptr<WPCategory> &category)
{
    m_category = category;
    // A null category is still stored but keeps the previous caption text.
    if (category) {
        m_captionLabel->setText(category->name.value_or(QString()));
        // The caption width may have changed, so the layout is told to ask sizeHint again.
        updateGeometry();
    }
}

QRect PostCategoryCell::containerRect() const
{
    return rect().marginsRemoved(QMargins(outerMargin, outerMargin, outerMargin, outerMargin));
}

QSize PostCategoryCell::sizeHint() const
{
    const QSize caption = m_captionLabel->sizeHint();
    // Example: a caption 50 wide gives 50 + 2 × (4 + 12) = 82.
    const int width = caption.width() + 2 * (outerMargin + captionPadding);
    return {width, caption.height() + 2 * outerMargin};
}

void PostCategoryCell::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const QRect container = containerRect();
    QLinearGradient gradient(container.topLeft(), container.bottomLeft());
    gradient.setColorAt(0.0, AppColors::gradientBrightColor());
    // The gradient reaches the deep colour at 70% of the container height, and that colour fills
    // the rest.
    gradient.setColorAt(0.7, AppColors::gradientDeepColor());
    QPainterPath rounded;
    rounded.addRoundedRect(container, cornerRadius, cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(rounded, gradient);
}
