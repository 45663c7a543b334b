/*
 * Hosts a horizontal collection view of category chips and acts as its data source and delegate.
 * loadCategories first wires the view and sizes its items, then asks the WordPress client for one
 * page of categories. handleCategories merges the answer into m_categories by id and reloads the
 * view. A chip tap emits categoryChosen, and listeners read the choice through selectedCategory.
 * m_loading stops a second request while one is pending.
 */
#include "articles/wordpress/PostCategorySlider.h"

#include "articles/wordpress/PostCategoryCell.h"
#include "listkit/list/HorizontalStrip.h"
#include "platform/foundation/Log.h"

#include <QVBoxLayout>

PostCategorySlider::PostCategorySlider(QWidget *parent)
    : platform::CollectionViewCell(parent)
    , m_collectionView(new platform::CollectionView)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_collectionView);
    HorizontalStrip::setUpView(m_collectionView);
    // Chips are built by this factory whenever the view dequeues the chip identifier.
    m_collectionView->registerCell(PostCategoryCell::identifier, [] { return new PostCategoryCell; });
}

PostCategorySlider::~PostCategorySlider()
{
    // The inner view is destroyed after this object's own parts: it must not call back.
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
}

void PostCategorySlider::configureCollectionView()
{
    m_collectionView->setDelegate(this);
    m_collectionView->setDataSource(this);
    HorizontalStrip::setUpLayout(m_collectionView);
    // Before the view has been laid out its height is 0, so the fixed strip height of 45 is used
    // instead. Items are estimated twice as wide as tall, for example 90 by 45.
    const int stripHeight = m_collectionView->height() > 0 ? m_collectionView->height() : height;
    m_collectionView->collectionViewLayout().setEstimatedItemSize(QSize(2 * stripHeight, stripHeight));
}

void PostCategorySlider::loadCategories()
{
    // The strip is rewired on every call, even when the early return below skips the request.
    configureCollectionView();
    if (!m_categories.isEmpty() || m_loading || !m_baseUrl)
        return;
    RequestParams params;
    params.page = 1;
    params.categoryCount = 20;
    // Set before sending, so a second call while the answer is pending returns early.
    // handleCategories clears it on every outcome.
    m_loading = true;
    m_client.getContent(*m_baseUrl, params, RecordType::Category, this,
                        [this](bool success, const std::optional<WPRecordList> &records) {
                            handleCategories(success, records);
                        });
}

void PostCategorySlider::handleCategories(bool success, const std::optional<WPRecordList> &records)
{
    m_loading = false;
    // A failed or empty answer leaves the list and the view untouched, so a later loadCategories
    // call asks again.
    if (!success || !records || records->isEmpty()) {
        platform::log(QStringLiteral("Error loading categories"));
        return;
    }
    for (const auto &record : *records) {
        const auto category = std::dynamic_pointer_cast<WPCategory>(record);
        if (!category)
            continue;
        // A category whose id is already listed is skipped, so a repeated answer adds nothing
        // twice.
        const bool shown = std::any_of(m_categories.begin(), m_categories.end(),
                                       [&](const auto &existing) { return existing->id == category->id; });
        if (!shown)
            m_categories.append(category);
    }
    m_collectionView->reloadData();
}

std::shared_ptr<WPCategory> PostCategorySlider::selectedCategory() const
{
    const QList<platform::IndexPath> selected = m_collectionView->indexPathsForSelectedItems();
    if (selected.isEmpty())
        return nullptr;
    // value() returns a null pointer when the selected index lies past the list's end.
    return m_categories.value(selected.first().item);
}

int PostCategorySlider::numberOfItemsInSection(platform::CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_categories.size());
}

platform::CollectionViewCell *PostCategorySlider::cellForItemAt(platform::CollectionView *view,
                                                                const platform::IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(PostCategoryCell::identifier, indexPath);
    if (auto *chip = qobject_cast<PostCategoryCell *>(cell))
        chip->setCategory(m_categories.value(indexPath.item));
    return cell;
}

// The signal carries no index. Listeners read the chosen chip through selectedCategory.
void PostCategorySlider::didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    Q_EMIT categoryChosen();
}
