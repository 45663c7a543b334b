#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "social/photos/Photo.h"

#include <optional>

namespace platform {
class ImageView;
}

// A square of the photo grid: the photo's thumbnail, cropped to fill the cell.
class PhotoCell : public platform::CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("PhotoCell");

    explicit PhotoCell(QWidget *parent = nullptr);

    platform::ImageView *imageView() const { return m_imageView; }
    const std::optional<Photo> &photo() const { return m_photo; }
    // Clears what the cell showed, then loads the photo's thumbnail (nothing without one), so a
    // reused cell never shows another photo.
    void setPhoto(const Photo &photo);

private:
    platform::ImageView *m_imageView;
    std::optional<Photo> m_photo;
};
