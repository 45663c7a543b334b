#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "shop/models/WooProductCategory.h"

#include <QList>
#include <memory>

// The header of the shop grid: a horizontal strip of square category tiles. It asks for the
// shop's first categories when handed out empty, and reports the tile the user chooses.
class CategorySlider : public platform::CollectionReusableView,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegate
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("Header");
    static constexpr int height = 125;
    static constexpr int categoryCount = 10;

    explicit CategorySlider(QWidget *parent = nullptr);
    ~CategorySlider() override;

    platform::CollectionView *collectionView() const { return m_collectionView; }
    const QList<std::shared_ptr<WooProductCategory>> &categories() const { return m_categories; }

    void configureCollection();
    // Asks for the categories while the strip has none and no request is under way.
    void loadCategoriesIfNeeded();
    // The chosen tile's category; null when none is selected.
    std::shared_ptr<WooProductCategory> selectedCategory() const;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

Q_SIGNALS:
    void categoryChosen();

private:
    void handleCategories(const std::optional<QList<std::shared_ptr<WooProductCategory>>> &categories,
                          const std::optional<QString> &error);

    platform::CollectionView *m_collectionView;
    QList<std::shared_ptr<WooProductCategory>> m_categories;
    bool m_loading = false;
};
