#pragma once

#include "articles/wordpress/PostCategorySlider.h"
#include "articles/wordpress/WordpressClient.h"
#include "listkit/FooterView.h"
#include "listkit/HideableCollectionViewController.h"
#include "listkit/SizingHelper.h"
#include "listkit/TabArguments.h"
#include "listkit/WPPost.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SearchBar.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {
class BarButtonItem;
}

// The screen of a "wordpress" tab: a paged, refreshable, searchable grid of a site's posts,
// optionally narrowed to one category, with the category strip as its second row when it shows
// the whole site. Arguments: 0 the site (a REST API address or a hosted site name), 1 an optional
// category id, 2 the comment-page configuration handed on to the post detail.
class WordpressViewController : public HideableCollectionViewController, public TabArguments
{
    Q_OBJECT

public:
    static inline const QString postType = QStringLiteral("PostCellCompact");
    static inline const QString immersiveIdentifier = QStringLiteral("PostCellImmersive");
    static inline const QString textIdentifier = QStringLiteral("PostCellText");
    static constexpr int immersiveHeight = 220;
    static constexpr int footerHeight = 50;

    explicit WordpressViewController(QObject *parent = nullptr);
    ~WordpressViewController() override;

    double estimateWidth = 300.0;
    int cellMarginSize = 1;

    // What the grid shows, in order; may hold the strip's placeholder.
    const QList<std::shared_ptr<WPPost>> &items() const { return m_items; }
    qint64 page() const { return m_page; }
    bool canLoadMore() const { return m_canLoadMore; }
    std::optional<QString> query() const { return m_query; }
    platform::RefreshControl *refresher() const { return m_refresher; }
    FooterView *footerView() const { return m_footerView; }
    bool isFooterHidden() const { return m_footerHidden; }
    PostCategorySlider *categorySlider() const { return m_categorySlider; }
    platform::BarButtonItem *searchButton() const { return m_searchButton; }
    platform::BarButtonItem *cancelButton() const { return m_cancelButton; }
    platform::SearchBar *searchBar() const { return m_searchBar; }

    // Width of one column: as many columns of estimateWidth as fit (at least one) share the safe area.
    int cellWidth();

    // Actions of the refresh control, the bar buttons and the search bar.
    void refreshCalled();
    void searchClicked();
    void searchBarCancelButtonClicked();
    void searchBarSearchButtonClicked();

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElement(platform::CollectionView *view, const QString &kind,
                                                                  const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForHeaderInSection(platform::CollectionView *view, int section) override;
    std::optional<QSize> referenceSizeForFooterInSection(platform::CollectionView *view, int section) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    bool shouldPerformSegue(const QString &identifier, const QVariant &sender) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(const QSize &size) override;

private:
    std::optional<QString> site() const;
    std::optional<QString> categoryArgument() const;
    bool isOutdatedApi() const;
    bool hasPosts() const;
    void presentOutdatedApiAlert();
    void registerCells();
    void setupSearch();
    void setupRefresh();
    void setupLayout();
    void loadData();
    void handleResults(bool success, const std::optional<WPRecordList> &records);
    void resetList();
    void setFooterHidden(bool hidden);
    void closeSearchBar();
    bool showsCategorySlider() const;
    bool firstPostHasImage() const;
    QString cellIdentifier(const platform::IndexPath &indexPath) const;
    void showChosenCategory();
    std::shared_ptr<WPCategory> chosenCategory() const;

    SizingHelper m_sizingHelper;
    qint64 m_page = 1;
    bool m_canLoadMore = true;
    std::optional<QString> m_query;
    QPointer<platform::RefreshControl> m_refresher;
    QList<std::shared_ptr<WPPost>> m_items;
    std::optional<WordpressClient> m_client;
    QPointer<FooterView> m_footerView;
    QPointer<PostCategorySlider> m_categorySlider;
    platform::BarButtonItem *m_searchButton = nullptr;
    platform::BarButtonItem *m_cancelButton = nullptr;
    QPointer<platform::SearchBar> m_searchBar;
    bool m_footerHidden = false;
    // Refresh, search and cancel start a new generation; answers of an older one are dropped.
    int m_generation = 0;
    bool m_pageRequested = false;
};
