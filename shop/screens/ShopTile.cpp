/*
 * Base of the shop's collection tiles. The constructor nests a grey container in the cell: the
 * picture takes all spare height, above a text column that starts with the bold caption and that
 * subclasses extend through textLayout. showPicture hands the address to the image loader. Each
 * resize masks the container to a rounded rectangle the size of the tile.
 */
#include "shop/screens/ShopTile.h"

#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"

#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ShopTile::ShopTile(QWidget *parent)
    : platform::CollectionViewCell(parent)
    , m_containerView(new QWidget)
    , m_imageView(new platform::ImageView)
    , m_captionLabel(new QLabel)
    , m_textLayout(new QVBoxLayout)
{
    // The ID selector gives the grey background to the container alone, not to the picture or
    // labels inside it.
    m_containerView->setObjectName(u"shopTileContainer"_s);
    m_containerView->setStyleSheet(u"#shopTileContainer { background: #f2f2f2; }"_s);
    // The picture fills its area and is cropped rather than letterboxed.
    m_imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_imageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setWordWrap(true);
    m_captionLabel->setStyleSheet(u"font-weight: bold;"_s);
    // The text sits 8 from the sides, 6 from the picture and 8 from the bottom.
    m_textLayout->setContentsMargins(8, 6, 8, 8);
    m_textLayout->setSpacing(2);
    m_textLayout->addWidget(m_captionLabel);

    auto *inside = new QVBoxLayout(m_containerView);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    // Stretch factor 1 gives the picture whatever height the text leaves.
    inside->addWidget(m_imageView, 1);
    inside->addLayout(m_textLayout);

    auto *outside = new QVBoxLayout(this);
    outside->setContentsMargins(0, 0, 0, 0);
    outside->addWidget(m_containerView);
}

void ShopTile::showPicture(const std::optional<QUrl> &address)
{
    platform::ImageLoader::setImage(m_imageView, address.value_or(QUrl()));
}

void ShopTile::resizeEvent(QResizeEvent *event)
{
    platform::CollectionViewCell::resizeEvent(event);
    // The rounded corners clip the picture as well as the background.
    QPainterPath rounded;
    // The container fills the tile with zero margins, so the tile's size is the container's; the
    // mask follows the rounded rectangle's outline as a polygon.
    rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size())), cornerRadius, cornerRadius);
    m_containerView->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}
