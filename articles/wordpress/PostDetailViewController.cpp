/*
 * Shows one post. loadView builds the DetailPage, and the view getters just forward to it, so they
 * need loadView to have run. viewDidLoad fills the header, bar items, title, byline and article
 * from post, then starts loadRelated. That request fills the related strip, and choosing one of
 * its entries fires the showPost segue; prepareForSegue passes the chosen post and the same params
 * to the next controller. The share, comment and gallery actions read post and params directly and
 * return quietly when they are missing.
 */
#include "articles/wordpress/PostDetailViewController.h"

#include "app/config/Config.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/DetailPage.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/CommentPage.h"
#include "articles/wordpress/PostByline.h"
#include "articles/wordpress/WordpressClient.h"
#include "listkit/cells/ImageView.h"
#include "listkit/detail/DetailHeader.h"
#include "listkit/records/RequestParams.h"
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

namespace {
constexpr int relatedStripHeight = 250;
constexpr int snackbarDurationMs = 5000;
} // namespace

PostDetailViewController::PostDetailViewController(QObject *parent)
    : ViewController(parent)
{
}

ArticleWebView *PostDetailViewController::contentWebView() const
{
    return m_page->contentWebView();
}

QScrollArea *PostDetailViewController::scrollView() const
{
    return m_page->scrollView();
}

QLabel *PostDetailViewController::nameLabel() const
{
    return m_page->nameLabel();
}

QLabel *PostDetailViewController::subTitleLabel() const
{
    return m_page->subTitleLabel();
}

QLabel *PostDetailViewController::relatedLabel() const
{
    return m_page->relatedLabel();
}

platform::CollectionView *PostDetailViewController::relatedCollection() const
{
    return m_page->relatedCollection();
}

ImageView *PostDetailViewController::imageView() const
{
    return m_page->header()->imageView();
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
    // The related strip gets its localized title and a height of 250.
    m_page = new DetailPage(this, {platform::Strings::localized(QStringLiteral("related_posts")), relatedStripHeight});
    setView(m_page->view());
}

void PostDetailViewController::viewDidLoad()
{
    m_page->setUpRelatedStrip(&m_strip);
    // Choosing a related post fires the showPost segue, and prepareForSegue then reads the
    // selection from the strip.
    m_strip.chosen = [this] { performSegue(QStringLiteral("showPost")); };
    loadRelated();

    // The header gets an image address only when there is a post with a featured image; otherwise
    // it loads without one.
    const bool headerImage = post && hasFeaturedImage(*post);
    m_page->header()->load(m_page->scrollView(), headerImage ? post->featured_media.url : std::nullopt);
    connect(m_page->header(), &DetailHeader::pictureTapped, this, &PostDetailViewController::initGallery);

    m_shareItem = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("share")));
    connect(m_shareItem, &platform::BarButtonItem::triggered, this, &PostDetailViewController::shareButtonTapped);
    // The share item comes first, so it stands rightmost.
    QList<platform::BarButtonItem *> rightItems{m_shareItem};
    // The comment item needs at least three arguments, because showDisqusComments reads the
    // configuration at index 2.
    if (params && params->size() >= 3) {
        m_commentItem = new platform::BarButtonItem(platform::Strings::localized(QStringLiteral("comments")));
        connect(m_commentItem, &platform::BarButtonItem::triggered, this,
                &PostDetailViewController::showDisqusComments);
        rightItems.append(m_commentItem);
    }
    navigationItem()->setRightBarButtonItems(rightItems);

    // Without a post the labels and article stay empty, but the bar items are still set up.
    if (post) {
        m_page->nameLabel()->setText(post->title.value_or(QString()));
        m_page->contentWebView()->openLinksFrom(this);
        m_page->contentWebView()->loadArticle(post->content.value_or(QString()));
        m_page->subTitleLabel()->setText(postByline(*post));
    }
}

void PostDetailViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // The header is laid out after the base class has placed the subviews.
    m_page->header()->layout();
}

void PostDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_page->header()->disappear();
}

void PostDetailViewController::loadRelated()
{
    RequestParams request;
    request.page = 1;
    // The first tag is preferred over the first category, so at most one of the two filters is
    // set.
    if (post && post->tags && !post->tags->isEmpty())
        request.tag = post->tags->first();
    else if (post && post->categories && !post->categories->isEmpty())
        request.category = post->categories->first();
    // value(0) gives an empty string when params is absent or empty, and the strip is then hidden.
    const QString site = params.value_or(QStringList()).value(0);
    if ((!request.tag && !request.category) || site.isEmpty()) {
        m_page->hideRelated();
        return;
    }
    // The client is a temporary. The callback captures this and passes this controller as the
    // context.
    WordpressClient().getContent(site, request, RecordType::Post, this,
                                 [this](bool success, const std::optional<WPRecordList> &records) {
                                     // An answer of at most one record hides the strip. Otherwise
                                     // every post whose id differs from the shown post is
                                     // appended, so the post never lists itself.
                                     if (!success || !records || records->size() <= 1) {
                                         m_page->hideRelated();
                                         return;
                                     }
                                     for (const auto &record : *records) {
                                         auto related = std::dynamic_pointer_cast<WPPost>(record);
                                         if (related && related->id != post->id)
                                             m_strip.items.append(related);
                                     }
                                     m_page->relatedCollection()->reloadData();
                                 });
}

void PostDetailViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    Q_UNUSED(sender)
    auto *destination = qobject_cast<PostDetailViewController *>(segue.destination());
    // A segue with another name, a destination of another type or no selected item leaves the
    // destination unset.
    if (segue.identifier() != u"showPost" || !destination)
        return;
    const std::shared_ptr<WPPost> chosen = m_strip.selectedItem(m_page->relatedCollection());
    if (!chosen)
        return;
    destination->post = chosen;
    // The arguments travel along, so the next post can load its own related posts and comment
    // page.
    destination->params = params;
}

void PostDetailViewController::shareButtonTapped()
{
    if (!post || !post->link)
        return;
    // Only the post's link is shared, and a post without a link shares nothing.
    platform::ActivitySheet::present(this, new platform::ActivitySheet({*post->link}, {}));
}

void PostDetailViewController::showDisqusComments()
{
    if (!post || !params)
        return;
    // value(2) gives an empty string when the list is shorter. A null page means no comment page
    // could be built, and nothing opens.
    const auto page = CommentPage::make(params->value(2), post->id, post->link, Config::disqusHost());
    if (!page)
        return;
    auto *screen = platform::Storyboard::main().instantiateAs<WebViewController>(QStringLiteral("WebViewController"));
    if (!screen)
        return;
    screen->htmlString = page->html;
    screen->params = QStringList{page->baseUrl};
    screen->basicMode = true;
    // Without a navigation controller nothing takes the screen, so it is deleted here.
    if (platform::NavigationController *navigation = navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void PostDetailViewController::initGallery()
{
    if (!post)
        return;
    // While the attachment request is still pending, a five-second notice is shown instead of an
    // incomplete gallery.
    if (post->attachmentsIncomplete) {
        platform::Snackbar::show(
            this, {platform::Strings::localized(QStringLiteral("attachments_loading")), {}, {}, snackbarDurationMs});
        return;
    }
    QList<QUrl> pictures;
    for (const WPAttachment &attachment : post->attachments) {
        const QString url = attachment.url.value_or(QString());
        // Only addresses starting with http whose MIME type mentions image are kept; for example,
        // an audio/mpeg file or a relative address is skipped.
        if (url.startsWith(QLatin1String("http")) && attachment.mime
            && attachment.mime->contains(QLatin1String("image")))
            pictures.append(QUrl(url)); // stored already encoded: taken as it is
    }
    // When no picture qualifies, a five-second notice is shown and the gallery does not open.
    if (pictures.isEmpty()) {
        platform::Snackbar::show(
            this, {platform::Strings::localized(QStringLiteral("no_attachments")), {}, {}, snackbarDurationMs});
        return;
    }
    platform::Gallery::present(this, new platform::Gallery(pictures));
}
