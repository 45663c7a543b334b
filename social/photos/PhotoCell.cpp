#include "social/photos/PhotoCell.h"

#include "listkit/cells/CellBackground.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"

#include <QVBoxLayout>

namespace {

// What a square shows until its thumbnail arrives, and for a photo without one.
const QColor placeholderColor{0xe5, 0xe5, 0xea};

} // namespace

PhotoCell::PhotoCell(QWidget *parent)
    : platform::CollectionViewCell(parent)
    , m_imageView(new platform::ImageView)
{
    fillCellBackground(this, placeholderColor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_imageView);
}

void PhotoCell::setPhoto(const Photo &photo)
{
    m_photo = photo;
    // No address, or one the loader cannot fetch, leaves the cell cleared.
    platform::ImageLoader::setImage(m_imageView, QUrl(photo.url_thumbnail.value_or(QString())));
}
