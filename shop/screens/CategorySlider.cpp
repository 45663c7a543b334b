/*
 * Runs the shop grid's category header as its own horizontal collection view, acting as that
 * view's data source and delegate. loadCategoriesIfNeeded requests categoryCount categories,
 * handleCategories stores the result and reloads the strip, and cellForItemAt hands each tile its
 * category. A selection only emits categoryChosen; listeners read the category back through
 * selectedCategory.
 */
#include "shop/screens/CategorySlider.h"

#include "listkit/list/HorizontalStrip.h"
#include "platform/foundation/Log.h"
#include "shop/screens/CategoryCell.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CategorySlider::CategorySlider(QWidget *parent)
    : platform::CollectionReusableView(parent)
    , m_collectionView(new platform::CollectionView)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_collectionView);
    HorizontalStrip::setUpView(m_collectionView);
    m_collectionView->registerCell(CategoryCell::identifier, [] { return new CategoryCell; });
}

CategorySlider::~CategorySlider()
{
    // The inner view is destroyed after this object's own parts: it must not call back.
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

void CategorySlider::configureCollection()
{
    // Until this runs, the strip has no data source or delegate.
    m_collectionView->setDelegate(this);
    m_collectionView->setDataSource(this);
    HorizontalStrip::setUpLayout(m_collectionView);
}

void CategorySlider::loadCategoriesIfNeeded()
{
    // Categories already loaded, or a request under way, stop a repeat. After a failure the list
    // stays empty, so the next call tries again.
    if (!m_categories.isEmpty() || m_loading)
        return;
    m_loading = true;
    WooProductCategory::requestCategories(categoryCount, this,
                                          [this](bool, const auto &categories, const std::optional<QString> &error) {
                                              handleCategories(categories, error);
                                          });
}

void CategorySlider::handleCategories(const std::optional<QList<std::shared_ptr<WooProductCategory>>> &categories,
                                      const std::optional<QString> &error)
{
    // Cleared first, so both a failure and a success leave the strip free to ask again when it
    // needs to.
    m_loading = false;
    if (error || !categories) {
        platform::log(u"result: "_s
                      + (categories ? QString::number(categories->size()) + u" categories"_s : QString()));
        platform::log(u"Error searching : "_s + error.value_or(QString()));
        return;
    }
    // An empty result counts as success, yet the next loadCategoriesIfNeeded call will still ask
    // again.
    m_categories = *categories;
    m_collectionView->reloadData();
}

std::shared_ptr<WooProductCategory> CategorySlider::selectedCategory() const
{
    const QList<platform::IndexPath> selected = m_collectionView->indexPathsForSelectedItems();
    if (selected.isEmpty())
        return nullptr;
    // QList::value gives null for an index outside the list, such as a selection left over from
    // before a reload.
    return m_categories.value(selected.first().item);
}

int CategorySlider::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_categories.size());
}

platform::CollectionViewCell *CategorySlider::cellForItemAt(platform::CollectionView *view,
                                                            const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(CategoryCell::identifier, indexPath);
    if (auto *tile = qobject_cast<CategoryCell *>(cell)) {
        // An index outside the list gives a null category, which configure leaves unshown.
        tile->category = m_categories.value(indexPath.item);
        tile->configure();
    }
    return cell;
}

std::optional<QSize> CategorySlider::sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &)
{
    // Square tiles as tall as the strip; e.g. a view 125 pixels high gives 125×125 tiles.
    return QSize(view->height(), view->height());
}

void CategorySlider::didSelectItemAt(platform::CollectionView *, const platform::IndexPath &)
{
    // The index is not passed on; selectedCategory reads it from the view's selection.
    Q_EMIT categoryChosen();
}
