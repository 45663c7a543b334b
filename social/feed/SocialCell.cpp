/*
 * Shows one social post as a white rounded card on a grey page. The card holds an author row with
 * avatar, name and date, the text, an optional picture with a video or album mark, two counters
 * and a share icon. setItem clears the cell, fills labels, image loads and layout flags from a
 * SocialItem, then calls relayout. All geometry comes from layoutSubviews: heightForWidth runs it
 * only to measure, while resizeEvent and relayout run it to place the children, so measuring and
 * placing share one path. paintEvent draws the card and grey placeholders behind the avatar and
 * the picture.
 */
#include "social/feed/SocialCell.h"

#include "app/LinkOpener.h"
#include "listkit/text/PlainTextLabel.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TintedIcon.h"
#include "social/feed/WebAddress.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::ImageLoader;

namespace {

constexpr int cardMargin = 4; // above and below the white card
constexpr int cardRadius = 12;
constexpr int contentInset = 8; // of the rows and the text within the card
constexpr int avatarSize = 44;
constexpr int nameToAvatar = 12;
constexpr int authorRowGap = 8;      // below the author row
constexpr int captionTopGap = 4;     // the spacing above the text, when on
constexpr int captionBottomGap = 10; // the spacing between text and picture, when on
constexpr int actionsGap = 6;
constexpr int actionsHeight = 32;
constexpr int iconSize = 20;
constexpr int iconToCount = 5;
constexpr int countToIcon = 18;
constexpr int shareSize = 24;
// This is the side of the round dark mark behind the video or album icon; the stylesheet radius is
// half of it, which makes the mark a circle.
constexpr int markSize = 50;
constexpr int markIconSize = 24;
constexpr int markInset = 10;

// The cell is filled with this colour first, so it shows around the card and behind its rounded
// corners.
const QColor pageColor{0xf2, 0xf2, 0xf7};
const QColor placeholderColor{0xe5, 0xe5, 0xea};
const QColor textColor{0x1c, 0x1c, 0x1e};
const QColor secondaryColor{0x8e, 0x8e, 0x93};

// Icons are drawn once per name and colour: filling a cell while the list scrolls draws none.
QPixmap iconPixmap(const QString &name, const QColor &color, int size)
{
    // The cache lives for the whole process and keeps every pixmap ever drawn. Its key joins name,
    // colour and size, for example "heart/#8e8e93/20" for a counter icon.
    static QHash<QString, QPixmap> drawn;
    const QString key = name + u'/' + color.name() + u'/' + QString::number(size);
    auto found = drawn.constFind(key);
    if (found == drawn.cend())
        found = drawn.insert(
            key, platform::tintedIcon(platform::Resources::image(name), color, {size, size}).pixmap(size, size));
    return *found;
}

QLabel *iconLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *lineLabel(int pixelSize, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    // Wrapping is turned off, so sizeHint().width() is the whole text on one line, which the
    // counter layout uses as each count's width.
    QLabel *label = plainTextLabel(pixelSize, weight, color);
    label->setWordWrap(false);
    label->setParent(parent);
    return label;
}

// The counters' icons by network: likes and comments, saves and comments, favourites and retweets.
std::pair<QString, QString> actionIconNames(ItemKind kind)
{
    switch (kind) {
    case ItemKind::facebook:
    case ItemKind::instagram:
        return {u"heart"_s, u"comments"_s};
    case ItemKind::pinterest:
        return {u"pin"_s, u"comments"_s};
    case ItemKind::twitter:
        return {u"heart"_s, u"retweet"_s};
    }
    // For a value outside the four listed kinds, both icon names are empty.
    return {};
}

QUrl imageUrl(const std::optional<QString> &text)
{
    // StrictMode leaves a malformed address as an invalid URL. No text gives an empty URL, the
    // same value clear() uses for no image.
    return text ? QUrl(*text, QUrl::StrictMode) : QUrl();
}

} // namespace

SocialCell::SocialCell(QWidget *parent)
    : platform::CollectionViewCell(parent)
    , m_containerView(new QWidget(this))
    , m_authorRow(new QWidget(m_containerView))
    , m_userImageView(new platform::ImageView(m_authorRow))
    , m_userLabel(lineLabel(15, QFont::DemiBold, textColor, m_authorRow))
    , m_dateLabel(lineLabel(13, QFont::Normal, secondaryColor, m_authorRow))
    , m_captionView(plainTextLabel(15, QFont::Normal, textColor))
    , m_imageView(new platform::ImageView(m_containerView))
    , m_actionButtonContainer(new QFrame(m_containerView))
    , m_actionImageCarrousel(iconLabel(m_actionButtonContainer))
    , m_actionImagePlay(iconLabel(m_actionButtonContainer))
    , m_actionOneImage(iconLabel(m_containerView))
    , m_actionOneText(lineLabel(13, QFont::Normal, secondaryColor, m_containerView))
    , m_actionTwoImage(iconLabel(m_containerView))
    , m_actionTwoText(lineLabel(13, QFont::Normal, secondaryColor, m_containerView))
    , m_actionShareImage(iconLabel(m_containerView))
{
    // plainTextLabel gives the caption no parent, so it joins the card here, before any layout or
    // tap is attached.
    m_captionView->setParent(m_containerView);
    m_imageView->setCornerRadius(15);
    // Half the avatar's side makes it a circle, matching the ellipse paintEvent draws beneath it.
    m_userImageView->setCornerRadius(avatarSize / 2.0);
    m_userImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_actionButtonContainer->setObjectName(u"actionButtonContainer"_s);
    // The object-name selector keeps the dark background and radius on the container, so the icon
    // labels inside it are not styled the same way.
    m_actionButtonContainer->setStyleSheet(
        u"#actionButtonContainer { background: rgba(0, 0, 0, 110); border-radius: %1px; }"_s.arg(markSize / 2));
    m_actionImageCarrousel->setPixmap(iconPixmap(u"album_mark"_s, Qt::white, markIconSize));
    m_actionImagePlay->setPixmap(iconPixmap(u"video_mark"_s, Qt::white, markIconSize));
    m_actionShareImage->setPixmap(iconPixmap(u"share"_s, secondaryColor, shareSize));
    m_actionShareImage->setAccessibleName(platform::Strings::localized(u"share"_s));
    // The post opens from its words: the author row (name and date) and the text. The picture is
    // left to the grid, which plays the post's video or shows its pictures.
    addTap(m_authorRow, &SocialCell::openTapped);
    addTap(m_captionView, &SocialCell::openTapped);
    addTap(m_actionShareImage, &SocialCell::shareTapped);
    // The cell starts in the same empty state that prepareForReuse and setItem begin from.
    clear();
}

platform::TapGestureRecognizer *SocialCell::addTap(QWidget *view, void (SocialCell::*action)())
{
    // The cell owns the recognizer. The action runs only once the tap has ended, not on any other
    // state the recognizer reports.
    auto *tap = new platform::TapGestureRecognizer(this);
    tap->attachTo(view);
    connect(tap, &platform::GestureRecognizer::actionTriggered, this,
            [this, action](platform::GestureRecognizer *recognizer) {
                if (recognizer->state() == platform::GestureRecognizer::State::Ended)
                    (this->*action)();
            });
    return tap;
}

void SocialCell::prepareForReuse()
{
    clear();
}

void SocialCell::clear()
{
    m_item.reset();
    itemUrl.reset();
    // With no ratio, updateImageHeight leaves the height alone until fill sets one.
    aspectRatio.reset();
    imageHeight = 0;
    captionTopSpacing = false;
    captionBottomSpacing = false;
    // Drops a load still on its way too, so that it cannot land in the next post.
    ImageLoader::setImage(m_imageView, {});
    ImageLoader::setImage(m_userImageView, {});
    m_imageView->hide();
    m_actionButtonContainer->hide();
    m_captionView->clear();
    m_userLabel->clear();
    m_dateLabel->clear();
    m_actionOneText->clear();
    m_actionTwoText->clear();
}

void SocialCell::setItem(std::shared_ptr<const SocialItem> item)
{
    // Clearing first keeps fields the new item lacks empty. A null item leaves the cell blank but
    // still laid out, at the height of an empty card.
    clear();
    m_item = std::move(item);
    if (m_item)
        fill(*m_item);
    relayout();
}

void SocialCell::fill(const SocialItem &item)
{
    const QStringList pictures = item.imageUrls.value_or(QStringList());
    // Only the first picture is loaded; with two or more, showMarks adds the album mark.
    if (!pictures.isEmpty()) {
        m_imageView->show();
        // With loadsPictures off, the picture keeps its space and grey placeholder, but no load
        // starts.
        if (loadsPictures)
            ImageLoader::setImage(m_imageView, imageUrl(pictures.first()));
        // A missing aspect counts as square, since a ratio of 1.0 makes the picture as tall as it
        // is wide.
        aspectRatio = item.imageAspect.value_or(1.0f);
        captionBottomSpacing = item.text.has_value();
    } else {
        m_imageView->hide();
        captionBottomSpacing = false;
        // A ratio of -1 marks a post without a picture, and updateImageHeight turns it into a
        // height of 0.
        aspectRatio = -1.0f;
    }
    updateImageHeight();

    m_captionView->setText(item.text.value_or(QString()));
    captionTopSpacing = item.text.has_value();
    showMarks(item);
    itemUrl = webAddress(item.url);

    setActionIcons(item.itemKind);
    // Instagram pictures fill their frame and are cropped; pictures from the other networks fit
    // whole within it.
    m_imageView->setContentMode(item.itemKind == ItemKind::instagram
                                    ? platform::ImageView::ContentMode::ScaleAspectFill
                                    : platform::ImageView::ContentMode::ScaleAspectFit);
    m_dateLabel->setText(item.date.value_or(QString()));
    m_userLabel->setText(item.authorName.value_or(QString()));
    if (loadsPictures)
        ImageLoader::setImage(m_userImageView, imageUrl(item.authorImageUrl));
    // A counter the network left out counts as 0.
    m_actionOneText->setText(countText(item.counterOneCount.value_or(0)));
    m_actionTwoText->setText(countText(item.counterTwoCount.value_or(0)));
}

void SocialCell::showMarks(const SocialItem &item)
{
    const bool video = item.videoUrl.has_value();
    // A video takes precedence, so a video post that also has several pictures shows only the play
    // mark.
    const bool album = !video && item.imageUrls.value_or(QStringList()).size() >= 2;
    m_actionButtonContainer->setVisible(video || album);
    m_actionImagePlay->setVisible(video);
    m_actionImageCarrousel->setVisible(album);
}

void SocialCell::updateImageHeight()
{
    if (!aspectRatio)
        return;
    if (*aspectRatio == -1.0f) {
        imageHeight = 0;
        return;
    }
    // For example, a width of 375 with paddings of 8, 8, 4 and 4 leaves 351, and an aspect of 1.5
    // then gives a height of 234. Without sizeWithWidth the width counts as 0, so with
    // non-negative paddings the height is 0.
    const double available = sizeWithWidth.value_or(0) - imageLeftPadding - imageRightPadding - containerLeftPadding
                             - containerRightPadding;
    imageHeight = std::max(0.0, available / double(*aspectRatio));
}

void SocialCell::setActionIcons(std::optional<ItemKind> kind)
{
    // Without a kind, both icons are left as they were.
    if (!kind)
        return;
    // The names are kept in m_actionOneIcon and m_actionTwoIcon as well as drawn into the labels.
    std::tie(m_actionOneIcon, m_actionTwoIcon) = actionIconNames(*kind);
    m_actionOneImage->setPixmap(iconPixmap(m_actionOneIcon, secondaryColor, iconSize));
    m_actionTwoImage->setPixmap(iconPixmap(m_actionTwoIcon, secondaryColor, iconSize));
}

void SocialCell::openTapped()
{
    // A tap does nothing when the post has no web address.
    if (itemUrl)
        LinkOpener::openLink(*itemUrl, navigationController);
}

void SocialCell::shareTapped()
{
    // Sharing also needs a navigation controller to present the sheet from.
    if (itemUrl && navigationController)
        platform::ActivitySheet::present(navigationController, new platform::ActivitySheet({*itemUrl}, {}));
}

QString SocialCell::countText(qint64 count)
{
    // Examples: 999 stays "999", 1000 gives "1.0K", 1500 gives "1.5K", and 2,450,000 gives "2.5M",
    // because 24.5 tenths rounds away from zero to 25.
    const auto compact = [count](qint64 unit, char suffix) {
        // count / unit to one decimal, halves away from zero: exact for every count up to 2^53.
        const double tenths = std::round(double(count) / double(unit / 10));
        char text[32];
        // Fixed format without a precision writes the shortest form, so a whole value such as 1.0
        // comes out as "1". The next line then adds the ".0".
        const auto written = std::to_chars(text, text + sizeof text, tenths / 10, std::chars_format::fixed);
        QString result = QString::fromLatin1(text, written.ptr - text);
        if (!result.contains(u'.'))
            result += ".0"_L1;
        return result + QLatin1Char(suffix);
    };
    if (count >= 1000000)
        return compact(1000000, 'M');
    if (count >= 1000)
        return compact(1000, 'K');
    return QString::number(count);
}

bool SocialCell::hasHeightForWidth() const
{
    return true;
}

int SocialCell::heightForWidth(int width) const
{
    // Measuring runs the same walk without placing anything, so the height follows the current
    // text, picture height and spacing flags.
    return layoutSubviews(width, false);
}

void SocialCell::resizeEvent(QResizeEvent *event)
{
    platform::CollectionViewCell::resizeEvent(event);
    // The children are placed at the new width after the base class has handled the resize.
    layoutSubviews(width(), true);
}

void SocialCell::relayout()
{
    // updateGeometry tells the enclosing layout that the height for this width may have changed
    // with the new item.
    updateGeometry();
    layoutSubviews(width(), true);
    update();
}

int SocialCell::layoutSubviews(int width, bool place) const
{
    // y walks down the card from the top inset. The result is the whole cell height, including
    // cardMargin above and below the card. For example, a post with no text and no picture gives
    // 8+44+8, then +6, then +32+4 = 102 for the card, and 110 for the cell.
    const int cardLeft = int(std::lround(containerLeftPadding));
    const int cardWidth = std::max(0, width - cardLeft - int(std::lround(containerRightPadding)));
    const int innerWidth = std::max(0, cardWidth - 2 * contentInset);
    int y = contentInset;

    if (place) {
        m_authorRow->setGeometry(contentInset, y, innerWidth, avatarSize);
        m_userImageView->setGeometry(0, 0, avatarSize, avatarSize);
        const int textLeft = avatarSize + nameToAvatar;
        // A pin names no author: its date alone stands beside the picture's place.
        const int nameHeight = m_userLabel->text().isEmpty() ? 0 : m_userLabel->sizeHint().height();
        const int dateHeight = m_dateLabel->sizeHint().height();
        // This centres the name and date pair vertically on the avatar.
        const int textTop = (avatarSize - nameHeight - dateHeight) / 2;
        m_userLabel->setGeometry(textLeft, textTop, innerWidth - textLeft, nameHeight);
        m_dateLabel->setGeometry(textLeft, textTop + nameHeight, innerWidth - textLeft, dateHeight);
    }
    y += avatarSize + authorRowGap;

    if (captionTopSpacing)
        y += captionTopGap;
    // An empty caption takes no height at all.
    const int captionHeight = m_captionView->text().isEmpty() ? 0 : m_captionView->heightForWidth(innerWidth);
    if (place)
        m_captionView->setGeometry(contentInset, y, innerWidth, captionHeight);
    y += captionHeight;
    if (captionBottomSpacing)
        y += captionBottomGap;

    const int pictureLeft = int(std::lround(imageLeftPadding));
    // The picture has its own side paddings, measured from the card's edge rather than from the
    // inner inset.
    const int pictureWidth = std::max(0, cardWidth - pictureLeft - int(std::lround(imageRightPadding)));
    // A hidden picture takes no room, even if imageHeight still holds a value.
    const int pictureHeight = m_imageView->isHidden() ? 0 : int(std::lround(imageHeight));
    if (place) {
        m_imageView->setGeometry(pictureLeft, y, pictureWidth, pictureHeight);
        // On the picture's corner; a video without a picture marks its author row instead.
        const QPoint mark = pictureHeight > 0 ? QPoint(pictureLeft + pictureWidth - markInset - markSize, y + markInset)
                                              : QPoint(cardWidth - contentInset - markSize,
                                                       contentInset + (avatarSize - markSize) / 2);
        m_actionButtonContainer->setGeometry(QRect(mark, QSize(markSize, markSize)));
        // Both icons share the centre of the mark, and showMarks keeps at most one of them
        // visible.
        const QRect markIcon((markSize - markIconSize) / 2, (markSize - markIconSize) / 2, markIconSize, markIconSize);
        m_actionImagePlay->setGeometry(markIcon);
        m_actionImageCarrousel->setGeometry(markIcon);
    }
    y += pictureHeight + actionsGap;

    if (place) {
        // Counters run left to right: each icon, then its count as wide as its text, then a gap
        // before the next icon. The share icon is pinned to the right edge.
        const int iconTop = y + (actionsHeight - iconSize) / 2;
        int x = contentInset;
        for (const auto &[icon, count] :
             {std::pair{m_actionOneImage, m_actionOneText}, {m_actionTwoImage, m_actionTwoText}}) {
            icon->setGeometry(x, iconTop, iconSize, iconSize);
            x += iconSize + iconToCount;
            const int countWidth = count->sizeHint().width();
            count->setGeometry(x, y, countWidth, actionsHeight);
            x += countWidth + countToIcon;
        }
        m_actionShareImage->setGeometry(cardWidth - contentInset - shareSize, y + (actionsHeight - shareSize) / 2,
                                        shareSize, shareSize);
    }
    // Half an inset below the actions closes the card.
    y += actionsHeight + contentInset / 2;

    // The card starts cardMargin below the cell's top; the matching margin below it is added only
    // to the returned height.
    if (place)
        m_containerView->setGeometry(cardLeft, cardMargin, cardWidth, y);
    return cardMargin + y + cardMargin;
}

void SocialCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole cell is painted page grey first, so the card's rounded corners show the page
    // behind them.
    painter.fillRect(rect(), pageColor);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QRect card = m_containerView->geometry();
    painter.drawRoundedRect(card, cardRadius, cardRadius);
    // Where pictures are still loading, or never come, a quiet grey stands in.
    painter.setBrush(placeholderColor);
    // mapTo gives the avatar's place within the cell, since the avatar sits inside the author row,
    // which sits inside the card.
    const QRect avatar(m_userImageView->mapTo(this, QPoint()), m_userImageView->size());
    painter.drawEllipse(avatar);
    // The grey shape is drawn only while the shown picture view has no image yet.
    if (!m_imageView->isHidden() && m_imageView->image().isNull()) {
        const QRect picture(m_imageView->mapTo(this, QPoint()), m_imageView->size());
        painter.drawRoundedRect(picture, 15, 15);
    }
}
