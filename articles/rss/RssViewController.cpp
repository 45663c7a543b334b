#include "articles/rss/RssViewController.h"

#include "articles/rss/ItemDetailViewController.h"
#include "listkit/ConnectionErrorAlert.h"
#include "listkit/FeedItemImageUrl.h"
#include "listkit/FooterView.h"
#include "listkit/PostCellCompact.h"
#include "listkit/PostCellImmersive.h"
#include "listkit/PostCellText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

using platform::CollectionView;
using platform::FeedItem;
using platform::FeedResult;
using platform::IndexPath;

namespace {

constexpr int immersiveHeight = 220;
constexpr int footerHeight = 50;

} // namespace

RssViewController::RssViewController(QObject *parent)
    : HideableCollectionViewController(parent)
{
}

void RssViewController::viewDidLoad()
{
    HideableCollectionViewController::viewDidLoad();

    const QUrl address(params.value_or(QStringList()).value(0));
    if (platform::UrlPolicy::isWebUrl(address))
        m_client.emplace(address);

    collectionView()->registerCell(PostCellImmersive::identifier, [] { return new PostCellImmersive; });
    collectionView()->registerSupplementaryView(CollectionView::elementKindSectionFooter, FooterView::identifier,
                                                [] { return new FooterView; });
    setupRefresh();
    startParse();
}

void RssViewController::setupRefresh()
{
    m_refresher = new platform::RefreshControl(collectionView());
    connect(m_refresher, &platform::RefreshControl::valueChanged, this, &RssViewController::refreshCalled);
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
    if (m_parsing)
        return;
    m_parsing = true;
    m_client->parse(this, [this](const FeedResult &result) {
        m_parsing = false;
        handleFeedResult(result);
    });
}

void RssViewController::handleFeedResult(const FeedResult &result)
{
    hideFooter();
    if (m_refresher)
        m_refresher->endRefreshing();
    switch (result.kind) {
    case FeedResult::Kind::Failure:
        platform::log(QStringLiteral("Feed failed: %1").arg(result.errorText));
        showConnectionError();
        break;
    case FeedResult::Kind::Rss:
        m_items.append(result.items);
        collectionView()->reloadData();
        break;
    case FeedResult::Kind::Atom:
    case FeedResult::Kind::Json:
        break;
    }
}

void RssViewController::hideFooter()
{
    // The layout leaves out a footer of no height, so it stays gone however the grid scrolls.
    m_footerHidden = true;
    if (m_footerView)
        m_footerView->activityIndicator()->stopAnimating();
    collectionView()->collectionViewLayout().invalidateLayout();
}

void RssViewController::showConnectionError()
{
    present(connectionErrorAlert(), true);
}

void RssViewController::refreshCalled()
{
    m_items.clear();
    m_sizingHelper.sizingCache.clear();
    collectionView()->reloadData();
    startParse();
}

QString RssViewController::cellIdentifier(const IndexPath &indexPath) const
{
    const FeedItem &item = m_items.at(indexPath.item);
    const bool hasImage = feedItemImageUrl(item).has_value();
    if (indexPath.item == 0 && hasImage)
        return PostCellImmersive::identifier;
    if (!hasImage)
        return PostCellText::identifier;
    return postType;
}

int RssViewController::cellWidth()
{
    CollectionView *view = collectionView();
    const int columns = std::max(1, int(std::floor(view->width() / estimateWidth)));
    const QMargins insets = view->safeAreaInsets();
    const int safeWidth = view->width() - insets.left() - insets.right();
    return (safeWidth - (columns - 1) * 2 * cellMarginSize) / columns;
}

void RssViewController::setupLayout()
{
    CollectionView *view = collectionView();
    platform::CollectionViewFlowLayout &layout = view->collectionViewLayout();
    layout.setSectionInsetReference(platform::CollectionViewFlowLayout::SectionInsetReference::FromSafeArea);
    view->registerCell(postType, [] { return new PostCellCompact; });
    view->registerCell(PostCellText::identifier, [] { return new PostCellText; });
    layout.setMinimumInteritemSpacing(cellMarginSize);
    layout.setMinimumLineSpacing(cellMarginSize);
}

void RssViewController::viewDidLayoutSubviews()
{
    HideableCollectionViewController::viewDidLayoutSubviews();
    setupLayout();
}

void RssViewController::viewWillTransitionToSize(const QSize &size)
{
    HideableCollectionViewController::viewWillTransitionToSize(size);
    m_sizingHelper.sizingCache.clear();
    collectionView()->collectionViewLayout().invalidateLayout();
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

platform::CollectionReusableView *RssViewController::viewForSupplementaryElement(CollectionView *view,
                                                                                 const QString &kind,
                                                                                 const IndexPath &indexPath)
{
    if (kind != CollectionView::elementKindSectionFooter)
        return nullptr;
    auto *footer = qobject_cast<FooterView *>(
        view->dequeueReusableSupplementaryView(kind, FooterView::identifier, indexPath));
    m_footerView = footer;
    if (footer)
        footer->activityIndicator()->startAnimating();
    return footer;
}

std::optional<QSize> RssViewController::sizeForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    const QString identifier = cellIdentifier(indexPath);
    if (identifier == PostCellImmersive::identifier)
        return QSize(view->width(), immersiveHeight);
    return m_sizingHelper.cellSize(indexPath, identifier, cellWidth(),
                                   [this](platform::CollectionViewCell *cell, const IndexPath &path) {
                                       configureCell(cell, path);
                                   });
}

std::optional<QSize> RssViewController::referenceSizeForHeaderInSection(CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return QSize(0, 0);
}

std::optional<QSize> RssViewController::referenceSizeForFooterInSection(CollectionView *view, int section)
{
    Q_UNUSED(section)
    return QSize(view->width(), m_footerHidden ? 0 : footerHeight);
}

void RssViewController::didSelectItemAt(CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    performSegue(QStringLiteral("showItem"));
}

void RssViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    HideableCollectionViewController::prepareForSegue(segue, sender);
    auto *detail = qobject_cast<ItemDetailViewController *>(segue.destination());
    const QList<IndexPath> selected = collectionView()->indexPathsForSelectedItems();
    if (!detail || selected.isEmpty() || selected.first().item >= m_items.size())
        return;
    detail->item = m_items.at(selected.first().item);
}
