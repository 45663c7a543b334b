#include "articles/wordpress/PostDetailViewController.h"

#include "app/AppDelegate.h"
#include "app/config/Config.h"
#include "articles/web/ArticleWebView.h"
#include "articles/wordpress/CommentPage.h"
#include "articles/wordpress/PostByline.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/WordpressClient.h"
#include "listkit/DetailHeader.h"
#include "listkit/ImageView.h"
#include "listkit/PlainTextLabel.h"
#include "listkit/PostCellLarge.h"
#include "listkit/RequestParams.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Snackbar.h"
#include "platform/ui/Storyboard.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using platform::IndexPath;

namespace {
constexpr int relatedStripHeight = 250;
constexpr int snackbarDurationMs = 5000;
const QMargins labelMargins(16, 0, 16, 0);
const QColor titleColour(0x1c, 0x1c, 0x1e);
} // namespace

PostDetailViewController::PostDetailViewController(QObject *parent)
    : ViewController(parent)
{
}

ArticleWebView *PostDetailViewController::contentWebView() const
{
    return m_contentWebView;
}

QScrollArea *PostDetailViewController::scrollView() const
{
    return m_scrollView;
}

QLabel *PostDetailViewController::nameLabel() const
{
    return m_nameLabel;
}

QLabel *PostDetailViewController::subTitleLabel() const
{
    return m_subTitleLabel;
}

QLabel *PostDetailViewController::relatedLabel() const
{
    return m_relatedLabel;
}

platform::CollectionView *PostDetailViewController::relatedCollection() const
{
    return m_relatedCollection;
}

ImageView *PostDetailViewController::imageView() const
{
    return m_header->imageView();
}

platform::BarButtonItem *PostDetailViewController::shareItem() const
{
    return m_shareItem;
}

platform::BarButtonItem *PostDetailViewController::commentItem() const
{
    return m_commentItem;
}

void PostDetailViewController::loadView()
{
    auto *root = new QWidget;
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::white);
    root->setPalette(palette);
    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    m_scrollView = new QScrollArea(root);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(m_scrollView);

    auto *content = new QWidget;
    content->setPalette(palette);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);

    m_header = new DetailHeader(this);
    column->addWidget(m_header->spacer());
    column->addWidget(m_header->imageView());
    m_nameLabel = plainTextLabel(24, QFont::Bold, titleColour, labelMargins);
    column->addWidget(m_nameLabel);
    m_subTitleLabel = plainTextLabel(14, QFont::Normal, QColor(0x8e, 0x8e, 0x93), labelMargins);
    column->addWidget(m_subTitleLabel);
    m_contentWebView = new ArticleWebView(content);
    column->addWidget(m_contentWebView);
    m_relatedLabel = plainTextLabel(18, QFont::Bold, titleColour, labelMargins);
    m_relatedLabel->setText(platform::Strings::localized(QStringLiteral("related_posts")));
    column->addWidget(m_relatedLabel);
    m_relatedCollection = new platform::CollectionView(content);
    m_relatedCollection->setFixedHeight(relatedStripHeight);
    column->addWidget(m_relatedCollection);
    column->addStretch();

    m_scrollView->setWidget(content);
    setView(root);
}

void PostDetailViewController::viewDidLoad()
{
    m_relatedCollection->setDataSource(this);
    m_relatedCollection->setDelegate(this);
    m_relatedCollection->registerCell(PostCellLarge::identifier, [] { return new PostCellLarge; });
    m_relatedCollection->collectionViewLayout().setScrollDirection(
        platform::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    m_relatedCollection->collectionViewLayout().setSectionInsetReference(
        platform::CollectionViewFlowLayout::SectionInsetReference::FromSafeArea);
    m_relatedCollection->collectionViewLayout().setSectionInset(QMargins(10, 10, 10, 10));
    loadRelated();

    const bool headerImage = post && hasFeaturedImage(*post);
    m_header->load(m_scrollView, headerImage ? post->featured_media.url : std::nullopt);
    connect(m_header, &DetailHeader::pictureTapped, this, &PostDetailViewController::initGallery);

    m_shareItem = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("share")));
    connect(m_shareItem, &platform::BarButtonItem::triggered, this, &PostDetailViewController::shareButtonTapped);
    // The bar lays right items out from the left: the share item stands rightmost.
    QList<platform::BarButtonItem *> rightItems{m_shareItem};
    if (params && params->size() >= 3) {
        m_commentItem = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("comments")));
        connect(m_commentItem, &platform::BarButtonItem::triggered, this,
                &PostDetailViewController::showDisqusComments);
        rightItems.prepend(m_commentItem);
    }
    navigationItem()->setRightBarButtonItems(rightItems);

    if (post) {
        m_nameLabel->setText(post->title.value_or(QString()));
        m_contentWebView->setLinkHandler([this](const QUrl &url) {
            AppDelegate::openLink(url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded), navigationController());
        });
        m_contentWebView->loadArticle(post->content.value_or(QString()));
        m_subTitleLabel->setText(postByline(*post));
    }
}

void PostDetailViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    m_header->layout();
}

void PostDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_header->disappear();
}

void PostDetailViewController::loadRelated()
{
    RequestParams request;
    request.page = 1;
    if (post && post->tags && !post->tags->isEmpty())
        request.tag = post->tags->first();
    else if (post && post->categories && !post->categories->isEmpty())
        request.category = post->categories->first();
    const QString site = params.value_or(QStringList()).value(0);
    if ((!request.tag && !request.category) || site.isEmpty()) {
        hideRelated();
        return;
    }
    WordpressClient().getContent(
        site, request, RecordType::Post, this, [this](bool success, const std::optional<WPRecordList> &records) {
            if (!success || !records || records->size() <= 1) {
                hideRelated();
                return;
            }
            for (const auto &record : *records) {
                auto related = std::dynamic_pointer_cast<WPPost>(record);
                if (related && related->id != post->id)
                    m_related.append(related);
            }
            m_relatedCollection->reloadData();
        });
}

void PostDetailViewController::hideRelated()
{
    m_relatedCollection->hide();
    m_relatedLabel->hide();
    m_relatedCollection->setFixedHeight(0);
}

int PostDetailViewController::numberOfItemsInSection(platform::CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_related.size());
}

platform::CollectionViewCell *PostDetailViewController::cellForItemAt(platform::CollectionView *view,
                                                                      const IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(PostCellLarge::identifier, indexPath);
    if (auto *postCell = qobject_cast<PostCellLarge *>(cell))
        postCell->setPost(m_related.value(indexPath.item));
    return cell;
}

std::optional<QSize> PostDetailViewController::sizeForItemAt(platform::CollectionView *view,
                                                             const IndexPath &indexPath)
{
    Q_UNUSED(indexPath)
    const int height = qMax(0, view->height() - 20);
    return QSize(int(height / 1.5), height);
}

void PostDetailViewController::didSelectItemAt(platform::CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    performSegue(QStringLiteral("showPost"));
}

void PostDetailViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    Q_UNUSED(sender)
    auto *destination = qobject_cast<PostDetailViewController *>(segue.destination());
    if (segue.identifier() != u"showPost" || !destination)
        return;
    const QList<IndexPath> selected = m_relatedCollection->indexPathsForSelectedItems();
    if (selected.isEmpty())
        return;
    destination->post = m_related.value(selected.first().item);
    destination->params = params;
}

void PostDetailViewController::shareButtonTapped()
{
    if (!post || !post->link)
        return;
    platform::ActivitySheet::present(this, new platform::ActivitySheet({*post->link}, {}));
}

void PostDetailViewController::showDisqusComments()
{
    if (!post || !params)
        return;
    const auto page = CommentPage::make(params->value(2), post->id, post->link, Config::disqusHost());
    if (!page)
        return;
    auto *screen = platform::Storyboard::main().instantiateAs<WebViewController>(QStringLiteral("WebViewController"));
    if (!screen)
        return;
    screen->htmlString = page->html;
    screen->params = QStringList{page->baseUrl};
    screen->basicMode = true;
    if (platform::NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void PostDetailViewController::initGallery()
{
    if (!post)
        return;
    if (post->attachmentsIncomplete) {
        platform::Snackbar::show(
            this, {platform::Strings::localized(QStringLiteral("attachments_loading")), {}, {}, snackbarDurationMs});
        return;
    }
    QList<QUrl> pictures;
    for (const WPAttachment &attachment : post->attachments) {
        const QString url = attachment.url.value_or(QString());
        if (url.startsWith(QLatin1String("http")) && attachment.mime && attachment.mime->contains(QLatin1String("image")))
            pictures.append(QUrl(url)); // stored already encoded: taken as it is
    }
    if (pictures.isEmpty()) {
        platform::Snackbar::show(
            this, {platform::Strings::localized(QStringLiteral("no_attachments")), {}, {}, snackbarDurationMs});
        return;
    }
    platform::Gallery::present(this, new platform::Gallery(pictures));
}
