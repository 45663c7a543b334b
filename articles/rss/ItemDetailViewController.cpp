/*
 * Builds the RSS item screen: a scroll area holding the header, title, date and article, with
 * share and optional play buttons on the bar. viewDidLoad reads item once: it gives the header its
 * image address, fills the labels and loads the article body. Layout and disappearance are passed
 * on to the header. Share and play act only on web addresses that FeedItemDetail accepts.
 */
#include "articles/rss/ItemDetailViewController.h"

#include "app/LinkOpener.h"
#include "articles/rss/FeedItemDetail.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/ShareToWebView.h"
#include "listkit/cells/ImageView.h"
#include "listkit/cells/PostCell.h"
#include "listkit/text/FeedItemImageUrl.h"
#include "listkit/text/PlainTextLabel.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Remote text, inset from the screen's edges.
const QMargins labelMargins(16, 4, 16, 4);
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
    // A scroll bar appearing once the article is measured would narrow and rewrap it.
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(m_scrollView);

    auto *content = new QWidget;
    // A white background behind the labels and around the article.
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    content->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The header is owned by this screen and provides both the image view and the spacer that
    // stands in for it above the title.
    m_header = new DetailHeader(this);
    m_nameLabel = plainTextLabel(24, QFont::Bold, Qt::black, labelMargins);
    m_subTitleLabel = plainTextLabel(13, QFont::Normal, Qt::gray, labelMargins);
    m_contentWebView = new ArticleWebView;
    m_contentWebView->openLinksFrom(this);
    layout->addWidget(m_header->imageView());
    layout->addWidget(m_header->spacer());
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_subTitleLabel);
    layout->addWidget(m_contentWebView);
    layout->addStretch();
    m_scrollView->setWidget(content);
    setView(root);
}

void ItemDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // This screen never uses the large title.
    navigationItem()->setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Never);
    const platform::FeedItem shown = item.value_or(platform::FeedItem());
    m_imageAddress = feedItemImageUrl(shown);
    // The header gets the same address that initGallery later opens.
    m_header->load(m_scrollView, m_imageAddress);
    connect(m_header, &DetailHeader::pictureTapped, this, &ItemDetailViewController::initGallery);
    setupBarItems();
    m_nameLabel->setText(shown.title.value_or(QString()));
    if (const std::optional<QString> body = feedItemBodyHtml(shown))
        m_contentWebView->loadArticle(*body);
    m_subTitleLabel->setText(PostCell::itemDateText(shown));
}

void ItemDetailViewController::setupBarItems()
{
    // Share is always on the bar, even when the link is not a web address; shareButtonTapped then
    // does nothing.
    m_shareItem = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("share")));
    connect(m_shareItem, &platform::BarButtonItem::triggered, this, &ItemDetailViewController::shareButtonTapped);
    QList<platform::BarButtonItem *> items{m_shareItem};
    // Play is added after share, only for items with media.
    if (item && feedItemHasMedia(*item)) {
        auto *play = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("play")));
        connect(play, &platform::BarButtonItem::triggered, this, &ItemDetailViewController::playButtonTapped);
        items.append(play);
    }
    navigationItem()->setRightBarButtonItems(items);
}

void ItemDetailViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    m_header->layout();
}

void ItemDetailViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    m_header->disappear();
}

void ItemDetailViewController::shareButtonTapped()
{
    // Only a web address is worth sharing: a feed's script or file link would open as it is.
    if (!item || !feedItemLinkUrl(*item))
        return;
    // The extra activity is given this screen's navigation controller.
    auto *openInApp = new ShareToWebView;
    openInApp->navController = navigationController();
    // The raw link string is shared as the feed gave it; only the check above trims and parses it.
    platform::ActivitySheet::present(this, new platform::ActivitySheet({*item->link}, {openInApp}));
}

void ItemDetailViewController::playButtonTapped()
{
    // Without a usable media address the tap does nothing; the address is passed on
    // percent-encoded.
    const std::optional<QUrl> media = item ? feedItemMediaUrl(*item) : std::nullopt;
    if (media)
        LinkOpener::openLink(media->toString(QUrl::FullyEncoded), navigationController());
}

void ItemDetailViewController::initGallery()
{
    // Without a header image the tap does nothing.
    if (m_imageAddress)
        platform::Gallery::present(this, new platform::Gallery({QUrl(*m_imageAddress)}));
}
