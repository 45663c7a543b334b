/*
 * Lists one feed's items in a grid. viewDidLoad makes a FeedParser from the first tab argument,
 * registers the three cell kinds and starts a parse. The parse callback hands a result to
 * handleFeedResult only when m_parsing still accepts it. handleFeedResult stops the footer and the
 * refresh spinner, then either shows the connection alert or appends the items and reloads. All
 * data-source methods read m_items, and cellIdentifier picks one kind per index, so dequeuing,
 * sizing and configuring agree.
 */
#include "articles/rss/RssViewController.h"

#include "articles/rss/ItemDetailViewController.h"
#include "listkit/alerts/ConnectionErrorAlert.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/text/FeedItemImageUrl.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::CollectionView;
using platform::FeedItem;
using platform::FeedResult;
using platform::IndexPath;

RssViewController::RssViewController(QObject *parent)
    : GridListViewController(parent)
{
}

void RssViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();

    // Only an address that isWebUrl accepts makes a parser; otherwise m_client stays empty and
    // startParse reports a failure instead of loading.
    const QUrl address(params.value_or(QStringList()).value(0));
    if (platform::UrlPolicy::isWebUrl(address))
        m_client.emplace(address);

    // There is one registration for each identifier cellIdentifier can return, made before
    // startParse because a reload dequeues by these names.
    collectionView()->registerCell(PostCellImmersive::identifier, [] { return new PostCellImmersive; });
    collectionView()->registerCell(postType, [] { return new PostCellCompact; });
    collectionView()->registerCell(PostCellText::identifier, [] { return new PostCellText; });
    setupRefresh();
    startParse();
}

void RssViewController::startParse()
{
    if (!m_client) {
        // No usable feed address: this load failed before it began.
        platform::runOnMain(this, [this] {
            handleFeedResult(FeedResult::failure(QStringLiteral("Missing or invalid feed address")));
        });
        return;
    }
    // Each request gets a generation. When beginRequest gives none, no new parse starts. The
    // callback keeps its generation so finishRequest can tell whether the result still belongs to
    // the current request.
    const std::optional<int> generation = m_parsing.beginRequest();
    if (!generation)
        return;
    m_client->parse(this, [this, generation = *generation](const FeedResult &result) {
        if (m_parsing.finishRequest(generation))
            handleFeedResult(result);
    });
}

void RssViewController::handleFeedResult(const FeedResult &result)
{
    // This runs for failures too, so the footer and the pull-to-refresh spinner stop either way;
    // on failure m_items keeps whatever it held.
    hideFooter();
    if (refresher())
        refresher()->endRefreshing();
    if (result.isFailure()) {
        platform::log(QStringLiteral("Feed failed: %1").arg(result.errorText));
        showConnectionError();
        return;
    }
    // Atom entries and JSON Feed items arrive as RSS items and are listed alike.
    m_items.append(result.items);
    collectionView()->reloadData();
}

void RssViewController::hideFooter()
{
    // The layout leaves out a footer of no height, so it stays gone however the grid scrolls.
    setFooterHidden(true);
    collectionView()->collectionViewLayout().invalidateLayout();
}

void RssViewController::showConnectionError()
{
    present(connectionErrorAlert(), true);
}

void RssViewController::refreshCalled()
{
    m_items.clear();
    forgetSizes();
    collectionView()->reloadData();
    startParse();
}

QString RssViewController::cellIdentifier(const IndexPath &indexPath) const
{
    // Item 0 with an image gets the immersive cell, and item 3 with an image the compact one
    // (postType). Any item without an image, item 0 included, gets the text cell.
    const FeedItem &item = m_items.at(indexPath.item);
    const bool hasImage = feedItemImageUrl(item).has_value();
    if (indexPath.item == 0 && hasImage)
        return PostCellImmersive::identifier;
    if (!hasImage)
        return PostCellText::identifier;
    return postType;
}

int RssViewController::numberOfItemsInSection(CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_items.size());
}

void RssViewController::configureCell(platform::CollectionViewCell *cell, const IndexPath &indexPath) const
{
    if (auto *postCell = qobject_cast<PostCell *>(cell))
        postCell->setItem(m_items.at(indexPath.item));
}

platform::CollectionViewCell *RssViewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(cellIdentifier(indexPath), indexPath);
    configureCell(cell, indexPath);
    return cell;
}

std::optional<QSize> RssViewController::sizeForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    const QString identifier = cellIdentifier(indexPath);
    // The immersive cell takes the fixed size from metrics; every other kind is measured after
    // configureCell fills a cell with the same item cellForItemAt would show.
    if (identifier == PostCellImmersive::identifier)
        return metrics.immersiveSize(view);
    return measuredSize(indexPath, identifier, [this](platform::CollectionViewCell *cell, const IndexPath &path) {
        configureCell(cell, path);
    });
}

std::optional<QSize> RssViewController::referenceSizeForFooterInSection(CollectionView *view, int)
{
    return isFooterHidden() ? QSize(view->width(), 0) : metrics.footerSize(view);
}

void RssViewController::didSelectItemAt(CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    performSegue(QStringLiteral("showItem"));
}

void RssViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    GridListViewController::prepareForSegue(segue, sender);
    auto *detail = qobject_cast<ItemDetailViewController *>(segue.destination());
    const QList<IndexPath> selected = collectionView()->indexPathsForSelectedItems();
    // The selection is checked against the current list, since a refresh may have emptied m_items
    // while an index path stayed selected. Without a detail destination or a selection, the detail
    // screen gets no item.
    if (!detail || selected.isEmpty() || selected.first().item >= m_items.size())
        return;
    detail->item = m_items.at(selected.first().item);
}
