#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "social/model/SocialItem.h"

#include <QPointer>
#include <memory>
#include <optional>

class QFrame;
class QLabel;

namespace platform {
class ImageView;
class NavigationController;
class TapGestureRecognizer;
} // namespace platform

// One post of a social feed: the author's picture, name and date, the text, the first picture at
// the post's aspect ratio (with a mark for a video or an album), two counters with the network's
// icons and a share button. Laid out in code; its height follows from its width and its post, so
// one prototype measures every post. A tap on the author row opens the post's page, a tap on the
// share button shares it, and any other tap selects the cell.
class SocialCell : public platform::CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("SocialCell");

    explicit SocialCell(QWidget *parent = nullptr);

    QWidget *containerView() const { return m_containerView; }
    platform::ImageView *imageView() const { return m_imageView; }
    QLabel *dateLabel() const { return m_dateLabel; }
    platform::ImageView *userImageView() const { return m_userImageView; }
    QLabel *userLabel() const { return m_userLabel; }
    QLabel *captionView() const { return m_captionView; }
    QFrame *actionButtonContainer() const { return m_actionButtonContainer; }
    QLabel *actionImageCarrousel() const { return m_actionImageCarrousel; }
    QLabel *actionImagePlay() const { return m_actionImagePlay; }
    QLabel *actionOneImage() const { return m_actionOneImage; }
    QLabel *actionOneText() const { return m_actionOneText; }
    QLabel *actionTwoImage() const { return m_actionTwoImage; }
    QLabel *actionTwoText() const { return m_actionTwoText; }
    QLabel *actionShareImage() const { return m_actionShareImage; }
    // The view whose taps open the post: the author's picture, name and date.
    QWidget *authorRow() const { return m_authorRow; }
    // The image names of the two counters' icons ("heart", "comments", "pin", "retweet").
    QString actionOneIcon() const { return m_actionOneIcon; }
    QString actionTwoIcon() const { return m_actionTwoIcon; }

    // What the layout reads, as constraints would hold it: the picture's height, whether the
    // spacing above the text and the one between text and picture count, and the insets of the
    // picture within the container and of the container within the cell.
    double imageHeight = 0;
    bool captionTopSpacing = false;
    bool captionBottomSpacing = false;
    double imageLeftPadding = 8;
    double imageRightPadding = 8;
    double containerLeftPadding = 8;
    double containerRightPadding = 8;

    // Off for a measuring prototype: its size never depends on a picture, so it fetches none.
    bool loadsPictures = true;
    // The width the cell is laid out for, set before the item.
    std::optional<double> sizeWithWidth;
    // Where the post's page opens and its share sheet shows.
    QPointer<platform::NavigationController> navigationController;
    // Width over height of the picture shown; -1 without one.
    std::optional<float> aspectRatio;
    // The post's web address (http or https only), opened and shared.
    std::optional<QString> itemUrl;

    std::shared_ptr<const SocialItem> item() const { return m_item; }
    // Fills every view from the post; a cell shows nothing of the post it showed before.
    void setItem(std::shared_ptr<const SocialItem> item);

    // The picture's height from sizeWithWidth, the four insets and aspectRatio: unchanged without
    // a ratio, 0 for -1.
    void updateImageHeight();
    // The counters' icons for a network; none changes nothing.
    void setActionIcons(std::optional<ItemKind> kind);
    void openTapped();
    void shareTapped();

    // A counter as the cell shows it: 999, 1.0K, 1.1K, 1000.0K, 2.5M.
    static QString countText(qint64 count);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void clear();
    void fill(const SocialItem &item);
    void showMarks(const SocialItem &item);
    // Places the subviews for a cell width when place is set; returns the cell's height.
    int layoutSubviews(int width, bool place) const;
    void relayout();
    platform::TapGestureRecognizer *addTap(QWidget *view, void (SocialCell::*action)());

    QWidget *m_containerView;
    QWidget *m_authorRow;
    platform::ImageView *m_userImageView;
    QLabel *m_userLabel;
    QLabel *m_dateLabel;
    QLabel *m_captionView;
    platform::ImageView *m_imageView;
    QFrame *m_actionButtonContainer;
    QLabel *m_actionImageCarrousel;
    QLabel *m_actionImagePlay;
    QLabel *m_actionOneImage;
    QLabel *m_actionOneText;
    QLabel *m_actionTwoImage;
    QLabel *m_actionTwoText;
    QLabel *m_actionShareImage;
    QString m_actionOneIcon;
    QString m_actionTwoIcon;
    std::shared_ptr<const SocialItem> m_item;
};
