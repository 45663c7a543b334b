#include "articles/wordpress/PostDetailViewController.h"

#include "app/AppDelegate.h"
#include "app/config/Config.h"
#include "app/TabNavigationController.h"
#include "articles/web/ArticleWebView.h"
#include "articles/wordpress/CommentPage.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/WordpressClient.h"
#include "listkit/ImageView.h"
#include "listkit/PostCellLarge.h"
#include "listkit/RequestParams.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Snackbar.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using platform::IndexPath;

namespace {
constexpr int relatedStripHeight = 250;
constexpr int snackbarDurationMs = 5000;
constexpr double imageFadeSeconds = 0.25;

QLabel *plainLabel(int pixelSize, bool bold, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setContentsMargins(16, 0, 16, 0);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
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
    return m_imageView;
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

    m_headerSpacer = new QWidget(content);
    column->addWidget(m_headerSpacer);
    m_imageView = new ImageView(content);
    column->addWidget(m_imageView);
    m_nameLabel = plainLabel(24, true, QColor(0x1c, 0x1c, 0x1e), content);
    column->addWidget(m_nameLabel);
    m_subTitleLabel = plainLabel(14, false, QColor(0x8e, 0x8e, 0x93), content);
    column->addWidget(m_subTitleLabel);
    m_contentWebView = new ArticleWebView(content);
    column->addWidget(m_contentWebView);
    m_relatedLabel = plainLabel(18, true, QColor(0x1c, 0x1c, 0x1e), content);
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

    connect(m_scrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PostDetailViewController::scrollViewDidScroll);

    const bool headerImage = post && hasFeaturedImage(*post);
    if (headerImage) {
        if (TabNavigationController *tabs = tabNavigation())
            tabs->turnTransparencyOn(true, true);
    }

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
        m_subTitleLabel->setText(platform::Strings::format(
            platform::Strings::localized(QStringLiteral("date_author")),
            {post->author.name.value_or(QString()), post->date.value_or(QString())}));
    }

    if (headerImage)
        showHeaderImage();
    else
        m_imageView->hide();
    m_headerSpacer->setVisible(m_imageView->isHidden());

    auto *tap = new platform::TapGestureRecognizer(this);
    tap->attachTo(m_imageView);
    connect(tap, &platform::GestureRecognizer::actionTriggered, this, [this](platform::GestureRecognizer *recognizer) {
        if (recognizer->state() == platform::GestureRecognizer::State::Ended)
            initGallery();
    });
}

void PostDetailViewController::showHeaderImage()
{
    const QIcon placeholder = platform::Resources::image(QStringLiteral("default_placeholder"));
    if (!placeholder.isNull())
        m_imageView->setImage(placeholder.pixmap(QSize(600, 400)).toImage());
    QPointer<ImageView> imageView = m_imageView;
    platform::ImageLoader::load(QUrl(*post->featured_media.url), this, [imageView](const QImage &image) {
        if (!imageView)
            return;
        if (!image.isNull())
            imageView->setImage(image, imageFadeSeconds);
        imageView->updateAspectRatio();
    });
}

TabNavigationController *PostDetailViewController::tabNavigation() const
{
    return qobject_cast<TabNavigationController *>(navigationController());
}

void PostDetailViewController::viewDidLayoutSubviews()
{
    if (!m_imageView || !m_imageView->isHidden())
        return;
    // The title starts below the bar: where the page reaches up under the bar (a tab whose bar can
    // turn transparent), below its height; where the page starts below the bar, after a margin.
    int height = 10;
    TabNavigationController *tabs = tabNavigation();
    if (tabs && tabs->contentExtendsUnderBar()) {
        const QWidget *statusBar = TabNavigationController::statusBarView();
        height = (statusBar ? statusBar->height() : 0) + tabs->navigationBar()->height();
    }
    m_headerSpacer->setFixedHeight(height);
}

void PostDetailViewController::scrollViewDidScroll(int offset)
{
    TabNavigationController *tabs = tabNavigation();
    if (!tabs || !post || !hasFeaturedImage(*post))
        return;
    const int threshold = m_imageView->height() - tabs->getNavigationBarHeight();
    tabs->turnTransparencyOn(offset < threshold, true);
}

void PostDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (TabNavigationController *tabs = tabNavigation())
        tabs->turnTransparencyOn(false, true);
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
