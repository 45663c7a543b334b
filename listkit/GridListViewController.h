#pragma once

#include "listkit/FooterView.h"
#include "listkit/GridMetrics.h"
#include "listkit/HideableCollectionViewController.h"
#include "listkit/SizingHelper.h"
#include "platform/ui/RefreshControl.h"

#include <QPointer>

// The base of the grid list screens (posts, feed items, and later videos, tracks, photos and
// products): cells sized by GridMetrics, measured sizes kept until the width or the items change,
// pull-to-refresh, large titles, and a footer whose spinner turns while more may come.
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

    // The refresh control's pull: the screen starts over.
    virtual void refreshCalled() = 0;

    platform::CollectionReusableView *viewForSupplementaryElement(platform::CollectionView *view, const QString &kind,
                                                                  const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForHeaderInSection(platform::CollectionView *view, int section) override;
    std::optional<QSize> referenceSizeForFooterInSection(platform::CollectionView *view, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(const QSize &size) override;

    void setupRefresh();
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
    bool m_footerHidden = false;
};
