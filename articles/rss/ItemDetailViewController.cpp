#include "articles/rss/ItemDetailViewController.h"

#include "app/AppDelegate.h"
#include "app/TabNavigationController.h"
#include "articles/rss/FeedItemDetail.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/ShareToWebView.h"
#include "listkit/FeedItemImageUrl.h"
#include "listkit/ImageView.h"
#include "listkit/PostCell.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Space above the title without a header image outside a tab's navigation stack.
constexpr int plainTopSpace = 10;
constexpr double imageFadeSeconds = 0.3;

// Remote text: plain, wrapped, inset from the screen's edges.
QLabel *plainTextLabel(const QString &styleSheet)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(styleSheet);
    label->setContentsMargins(16, 4, 16, 4);
    return label;
}

} // namespace

ItemDetailViewController::ItemDetailViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

void ItemDetailViewController::loadView()
{
    auto *root = new QWidget;
    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    m_scrollView = new QScrollArea;
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(m_scrollView);

    auto *content = new QWidget;
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    content->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_imageView = new ImageView;
    m_imageSpacer = new QWidget;
    m_nameLabel = plainTextLabel(QStringLiteral("font-size: 24px; font-weight: bold; color: black;"));
    m_subTitleLabel = plainTextLabel(QStringLiteral("font-size: 13px; color: gray;"));
    m_contentWebView = new ArticleWebView;
    QPointer<ItemDetailViewController> self(this);
    // A tapped link opens in the app's web page screen; the article stays where it was.
    m_contentWebView->setLinkHandler([self](const QUrl &url) {
        if (self && platform::UrlPolicy::isWebUrl(url))
            AppDelegate::openLink(url.toString(QUrl::FullyEncoded), self->navigationController());
    });
    layout->addWidget(m_imageView);
    layout->addWidget(m_imageSpacer);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_subTitleLabel);
    layout->addWidget(m_contentWebView);
    layout->addStretch();
    m_scrollView->setWidget(content);
    setView(root);
}

TabNavigationController *ItemDetailViewController::tabNavigation() const
{
    // Remembered from the load: a pop takes the screen off its stack before it disappears.
    return m_tabNavigation;
}

void ItemDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    m_tabNavigation = qobject_cast<TabNavigationController *>(navigationController());
    navigationItem()->setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Never);
    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ItemDetailViewController::scrollViewDidScroll);
    const platform::FeedItem shown = item.value_or(platform::FeedItem());
    m_imageAddress = feedItemImageUrl(shown);

    if (m_imageAddress) {
        if (TabNavigationController *navigation = tabNavigation())
            navigation->turnTransparencyOn(true, true);
    }
    setupBarItems();
    m_nameLabel->setText(shown.title.value_or(QString()));
    if (const std::optional<QString> body = feedItemBodyHtml(shown))
        m_contentWebView->loadArticle(*body);
    m_subTitleLabel->setText(PostCell::itemDateText(shown));
    loadHeaderImage();

    auto *tap = new platform::TapGestureRecognizer(this);
    tap->attachTo(m_imageView);
    connect(tap, &platform::GestureRecognizer::actionTriggered, this, &ItemDetailViewController::initGallery);
}

void ItemDetailViewController::setupBarItems()
{
    m_shareItem = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("share")));
    connect(m_shareItem, &platform::BarButtonItem::triggered, this, &ItemDetailViewController::shareButtonTapped);
    QList<platform::BarButtonItem *> items{m_shareItem};
    if (item && feedItemHasMedia(*item)) {
        auto *play = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("play")));
        connect(play, &platform::BarButtonItem::triggered, this, &ItemDetailViewController::playButtonTapped);
        items.append(play);
    }
    navigationItem()->setRightBarButtonItems(items);
}

void ItemDetailViewController::loadHeaderImage()
{
    if (!m_imageAddress) {
        m_imageView->hide();
        return;
    }
    const QIcon placeholder = platform::Resources::image(QStringLiteral("default_placeholder"));
    if (!placeholder.isNull())
        m_imageView->setImage(placeholder.pixmap(placeholder.availableSizes().value(0, QSize(400, 300))).toImage());
    m_imageView->updateAspectRatio();
    QPointer<ImageView> imageView = m_imageView;
    platform::ImageLoader::load(QUrl(*m_imageAddress), m_imageView, [imageView](const QImage &image) {
        if (!image.isNull())
            imageView->setImage(image, imageFadeSeconds);
        imageView->updateAspectRatio();
    });
}

int ItemDetailViewController::imageViewHeight() const
{
    if (TabNavigationController *navigation = tabNavigation())
        return navigation->getNavigationBarHeight();
    return plainTopSpace;
}

void ItemDetailViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    // Without a header image the content starts below the opaque bar.
    const bool showsImage = m_imageAddress.has_value();
    m_imageSpacer->setVisible(!showsImage);
    if (!showsImage)
        m_imageSpacer->setFixedHeight(imageViewHeight());
}

void ItemDetailViewController::scrollViewDidScroll()
{
    TabNavigationController *navigation = tabNavigation();
    if (!m_imageAddress || !navigation)
        return;
    const int offset = m_scrollView->verticalScrollBar()->value();
    navigation->turnTransparencyOn(offset < m_imageView->height() - navigation->getNavigationBarHeight(), true);
}

void ItemDetailViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (TabNavigationController *navigation = tabNavigation())
        navigation->turnTransparencyOn(false, true);
}

void ItemDetailViewController::shareButtonTapped()
{
    // Only a web address is worth sharing: a feed's script or file link would open as it is.
    if (!item || !feedItemLinkUrl(*item))
        return;
    auto *openInApp = new ShareToWebView;
    openInApp->navController = navigationController();
    platform::ActivitySheet::present(this, new platform::ActivitySheet({*item->link}, {openInApp}));
}

void ItemDetailViewController::playButtonTapped()
{
    const std::optional<QUrl> media = item ? feedItemMediaUrl(*item) : std::nullopt;
    if (media)
        AppDelegate::openLink(media->toString(QUrl::FullyEncoded), navigationController());
}

void ItemDetailViewController::initGallery()
{
    if (m_imageAddress)
        platform::Gallery::present(this, new platform::Gallery({QUrl(*m_imageAddress)}));
}
