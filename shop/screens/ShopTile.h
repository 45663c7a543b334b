#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <QUrl>
#include <optional>

class QLabel;
class QVBoxLayout;
namespace platform {
class ImageView;
}

// What the shop's tiles share: a rounded container that clips a picture and a caption under it.
class ShopTile : public platform::CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr int cornerRadius = 6;

    explicit ShopTile(QWidget *parent = nullptr);

    QWidget *containerView() const { return m_containerView; }
    platform::ImageView *imageView() const { return m_imageView; }
    QLabel *captionLabel() const { return m_captionLabel; }

protected:
    // A record without a picture clears the one a reused tile still shows.
    void showPicture(const std::optional<QUrl> &address);
    QVBoxLayout *textLayout() const { return m_textLayout; }
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_containerView;
    platform::ImageView *m_imageView;
    QLabel *m_captionLabel;
    QVBoxLayout *m_textLayout;
};
