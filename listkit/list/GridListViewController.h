#pragma once

#include "listkit/list/FooterView.h"
#include "listkit/list/GridMetrics.h"
#include "listkit/list/HideableCollectionViewController.h"
#include "listkit/list/ListSearch.h"
#include "listkit/list/SizingHelper.h"
#include "platform/ui/RefreshControl.h"

#include <QPointer>
#include <optional>

// The base of the grid list screens (posts, feed items, videos, and later tracks, photos and
// products): cells sized by GridMetrics, measured sizes kept until the width or the items change,
// pull-to-refresh, an optional search in the bar, and a footer whose spinner turns while more may
// come.
class GridListViewController : public HideableCollectionViewController
{
    Q_OBJECT

public:
    using HideableCollectionViewController::HideableCollectionViewController;

    GridMetrics metrics;

    platform::RefreshControl *refresher() const { return m_refresher; }
    FooterView *footerView() const { return m_footerView; }
    bool isFooterHidden() const { return m_footerHidden; }
    int cellWidth() { return metrics.cellWidth(collectionView()); }

    // The search setupSearch put into the bar (none without), its parts, and the text searched for.
    ListSearch *search() const { return m_search; }
    platform::BarButtonItem *searchButton() const { return m_search ? m_search->searchButton() : nullptr; }
    platform::BarButtonItem *cancelButton() const { return m_search ? m_search->cancelButton() : nullptr; }
    platform::SearchBar *searchBar() const { return m_search ? m_search->searchBar() : nullptr; }
    const std::optional<QString> &query() const { return m_query; }

    // The refresh control's pull: the screen starts over from its first page, for query() when set.
    virtual void refreshCalled() = 0;
    // Actions of the search button, the search bar's search key, and its cancel: a search and its
    // end start the list over as a refresh does.
    void searchClicked();
    void searchBarSearchButtonClicked();
    void searchBarCancelButtonClicked();

    platform::CollectionReusableView *viewForSupplementaryElement(platform::CollectionView *view, const QString &kind,
                                                                  const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForHeaderInSection(platform::CollectionView *view, int section) override;
    std::optional<QSize> referenceSizeForFooterInSection(platform::CollectionView *view, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(const QSize &size) override;

    void setupRefresh();
    // Offers search in the navigation bar: the search button, then the bar with its cancel.
    void setupSearch();
    // What a paged grid does with every answer to a page request: the refresh control stops, and
    // a failure while the grid shows nothing says so (unless an alert is up) and hides the footer.
    void pageAnswered(bool success, bool showsItems);
    // A hidden footer keeps its row; only its spinner stops.
    void setFooterHidden(bool hidden);
    // The measured size of a column-wide cell of identifier, filled by configure.
    QSize measuredSize(const platform::IndexPath &indexPath, const QString &identifier,
                       const SizingHelper::Configure &configure);
    // Sizes are kept by position: call when other items will fill the positions.
    void forgetSizes();
    // The measuring prototypes of cells from other parts of the app are registered here.
    SizingHelper &sizingHelper() { return m_sizingHelper; }

private:
    SizingHelper m_sizingHelper;
    QPointer<platform::RefreshControl> m_refresher;
    QPointer<FooterView> m_footerView;
    ListSearch *m_search = nullptr;
    std::optional<QString> m_query;
    bool m_footerHidden = false;
};
