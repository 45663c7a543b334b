#pragma once

#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/TabArguments.h"
#include "shop/models/WooProduct.h"
#include "shop/screens/CategorySlider.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace platform {
class BarButtonItem;
}

// The screen of a "woocommerce" tab: the shop's published products as a paged, refreshable,
// searchable grid with a cart button, optionally narrowed to one category (argument 0); the
// whole shop shows the category strip above the grid. Every load starts a new shop session.
class WooCommerceViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    static constexpr double estimateWidth = 140.0;
    static constexpr double cellMarginSize = 1.0;

    explicit WooCommerceViewController(QObject *parent = nullptr);

    const QList<std::shared_ptr<WooProduct>> &items() const { return m_items; }
    platform::BarButtonItem *cartButton() const { return m_cartButton; }
    CategorySlider *headerView() const { return m_headerView; }

    // The width of one cell in a view this wide: as many columns of at least estimateWidth as fit
    // (at least one), with both outer margins and a double margin between columns.
    static double cellWidth(double viewWidth);

    void refreshCalled() override;
    void cartClicked();

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElement(platform::CollectionView *view, const QString &kind,
                                                                  const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForHeaderInSection(platform::CollectionView *view, int section) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    bool shouldPerformSegue(const QString &identifier, const QVariant &sender) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;

private:
    std::optional<QString> categoryArgument() const;
    void setupBarButtons();
    void loadData();
    void handleProducts(const std::optional<QList<std::shared_ptr<WooProduct>>> &products,
                        const std::optional<QString> &error);
    void resetPaging();
    // A tile of the header strip was tapped.
    void showChosenCategory();

    PagedListState m_paging;
    QList<std::shared_ptr<WooProduct>> m_items;
    bool m_hasSession = false;
    // A failed page is not asked for again as its last cell shows: refresh, search and cancel retry.
    bool m_pageFailed = false;
    platform::BarButtonItem *m_cartButton = nullptr;
    QPointer<CategorySlider> m_headerView;
};
