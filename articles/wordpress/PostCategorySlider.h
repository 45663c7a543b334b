#pragma once

#include "articles/wordpress/WordpressClient.h"
#include "listkit/records/WPCategory.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <memory>

// The one-row strip of category chips of a site's post list. It loads the site's categories once
// (most used first) and reports when the user chooses a chip; the post list then opens that
// category.
class PostCategorySlider : public platform::CollectionViewCell,
                           public platform::CollectionViewDataSource,
                           public platform::CollectionViewDelegate
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("CategorySliderCell");
    static constexpr int height = 45;

    explicit PostCategorySlider(QWidget *parent = nullptr);
    ~PostCategorySlider() override;

    platform::CollectionView *collectionView() const { return m_collectionView; }

    // The site whose categories the strip shows; set before loadCategories.
    std::optional<QString> baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const std::optional<QString> &baseUrl) { m_baseUrl = baseUrl; }
    const QList<std::shared_ptr<WPCategory>> &categories() const { return m_categories; }

    // Sets up the strip and, while it holds no categories and none are on their way, asks for them.
    void loadCategories();
    void configureCollectionView();
    // The chip the user chose; null when none is selected.
    std::shared_ptr<WPCategory> selectedCategory() const;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

Q_SIGNALS:
    void categoryChosen();

private:
    void handleCategories(bool success, const std::optional<WPRecordList> &records);

    platform::CollectionView *m_collectionView;
    std::optional<QString> m_baseUrl;
    QList<std::shared_ptr<WPCategory>> m_categories;
    WordpressClient m_client;
    bool m_loading = false;
};
