/*
 * Implements what every grid screen shares: it registers the footer on load, reapplies the metrics
 * after each layout, drops the measured sizes when the view changes size, and wires the refresh
 * control and the search to refreshCalled. Search and cancel set or clear m_query before calling
 * refreshCalled, so the subclass reads the new query() while it reloads. The footer's hidden state
 * is kept apart from the footer view, because the collection view dequeues that view and it may be
 * replaced.
 */
#include "listkit/list/GridListViewController.h"

#include "listkit/alerts/ConnectionErrorAlert.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CollectionView.h"

using platform::CollectionView;

void GridListViewController::viewDidLoad()
{
    HideableCollectionViewController::viewDidLoad();
    collectionView()->registerSupplementaryView(CollectionView::elementKindSectionFooter, FooterView::identifier,
                                                [] { return new FooterView; });
}

void GridListViewController::viewDidLayoutSubviews()
{
    HideableCollectionViewController::viewDidLayoutSubviews();
    metrics.applyTo(collectionView()->collectionViewLayout());
}

void GridListViewController::viewWillTransitionToSize(const QSize &size)
{
    HideableCollectionViewController::viewWillTransitionToSize(size);
    // The kept sizes were for the old column width; invalidating the layout has every cell asked
    // for its size again.
    forgetSizes();
    collectionView()->collectionViewLayout().invalidateLayout();
}

void GridListViewController::setupRefresh()
{
    m_refresher = new platform::RefreshControl(collectionView());
    connect(m_refresher, &platform::RefreshControl::valueChanged, this, &GridListViewController::refreshCalled);
}

void GridListViewController::setupSearch()
{
    m_search = new ListSearch(this);
    connect(m_search, &ListSearch::searchRequested, this, &GridListViewController::searchBarSearchButtonClicked);
    connect(m_search, &ListSearch::cancelRequested, this, &GridListViewController::searchBarCancelButtonClicked);
}

void GridListViewController::searchClicked()
{
    if (m_search)
        m_search->begin();
}

void GridListViewController::searchBarSearchButtonClicked()
{
    // Without a search object the query becomes an empty string, not none.
    m_query = m_search ? m_search->text() : QString();
    refreshCalled();
}

void GridListViewController::searchBarCancelButtonClicked()
{
    if (m_search)
        m_search->close();
    m_query.reset();
    refreshCalled();
}

void GridListViewController::pageAnswered(bool success, bool showsItems)
{
    if (m_refresher)
        m_refresher->endRefreshing();
    // A success, or a failure while items still show, ends here with only the refresh stopped.
    if (success || showsItems)
        return;
    // No second alert goes over one that is already presented.
    if (!presentedViewController())
        present(connectionErrorAlert(), true);
    setFooterHidden(true);
}

void GridListViewController::setFooterHidden(bool hidden)
{
    m_footerHidden = hidden;
    if (!m_footerView)
        return;
    if (hidden)
        m_footerView->activityIndicator()->stopAnimating();
    else
        m_footerView->activityIndicator()->startAnimating();
}

QSize GridListViewController::measuredSize(const platform::IndexPath &indexPath, const QString &identifier,
                                           const SizingHelper::Configure &configure)
{
    return m_sizingHelper.cellSize(indexPath, identifier, cellWidth(), configure);
}

void GridListViewController::forgetSizes()
{
    m_sizingHelper.sizingCache.clear();
}

platform::CollectionReusableView *GridListViewController::viewForSupplementaryElement(
    CollectionView *view, const QString &kind, const platform::IndexPath &indexPath)
{
    // Headers have no height, so only the footer is ever asked for.
    if (kind != CollectionView::elementKindSectionFooter)
        return nullptr;
    m_footerView =
        qobject_cast<FooterView *>(view->dequeueReusableSupplementaryView(kind, FooterView::identifier, indexPath));
    // The dequeued footer may be new or reused, so it takes the stored hidden state here.
    setFooterHidden(m_footerHidden);
    return m_footerView;
}

std::optional<QSize> GridListViewController::referenceSizeForHeaderInSection(CollectionView *, int)
{
    // Zero, not none, gives every section an empty header.
    return QSize(0, 0);
}

std::optional<QSize> GridListViewController::referenceSizeForFooterInSection(CollectionView *view, int)
{
    return metrics.footerSize(view);
}
