#pragma once

#include "articles/wordpress/PostCategorySlider.h"
#include "articles/wordpress/WordpressClient.h"
#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/TabArguments.h"
#include "listkit/records/WPPost.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

// The screen of a "wordpress" tab: a paged, refreshable, searchable grid of a site's posts,
// optionally narrowed to one category, with the category strip as its second row when it shows
// the whole site. Arguments: 0 the site (a REST API address or a hosted site name), 1 an optional
// category id, 2 the comment-page configuration handed on to the post detail.
class WordpressViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    static inline const QString postType = QStringLiteral("PostCellCompact");
    static inline const QString immersiveIdentifier = QStringLiteral("PostCellImmersive");
    static inline const QString textIdentifier = QStringLiteral("PostCellText");

    explicit WordpressViewController(QObject *parent = nullptr);
    ~WordpressViewController() override;

    // What the grid shows, in order; may hold the strip's placeholder.
    const QList<std::shared_ptr<WPPost>> &items() const { return m_items; }
    qint64 page() const { return m_paging.page(); }
    bool canLoadMore() const { return m_paging.canLoadMore(); }
    PostCategorySlider *categorySlider() const { return m_categorySlider; }

    void refreshCalled() override;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    bool shouldPerformSegue(const QString &identifier, const QVariant &sender) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;

private:
    std::optional<QString> site() const;
    std::optional<QString> categoryArgument() const;
    bool hasPosts() const;
    void registerCells();
    void loadData();
    void handleResults(bool success, const std::optional<WPRecordList> &records);
    // Before the first page, without a search: the strip's row, placed once the posts are in.
    void addSliderPlaceholder();
    void resetList();
    bool showsCategorySlider() const;
    bool firstPostHasImage() const;
    QString cellIdentifier(const platform::IndexPath &indexPath) const;
    void showChosenCategory();
    std::shared_ptr<WPCategory> chosenCategory() const;

    PagedListState m_paging;
    QList<std::shared_ptr<WPPost>> m_items;
    std::optional<WordpressClient> m_client;
    QPointer<PostCategorySlider> m_categorySlider;
};
