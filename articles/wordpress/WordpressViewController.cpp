/*
 * Drives a WordPress post grid. viewDidLoad checks the site and creates the client; loadData asks
 * m_paging for a generation and fetches the next page; handleResults appends the posts and places
 * the category strip's placeholder. The grid callbacks read m_items, pick a cell kind for each row
 * and ask for the next page when the last post row is filled. Each answer is handled only if
 * m_paging still accepts the generation its request began with. A chosen category opens another
 * instance of this screen, with the site and the category id as its arguments.
 */
#include "articles/wordpress/WordpressViewController.h"

#include "articles/wordpress/PostCategorySlider.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "listkit/alerts/ConnectionErrorAlert.h"
#include "listkit/alerts/OutdatedApiAlert.h"
#include "listkit/cells/PostCell.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/records/SliderStub.h"
#include "listkit/text/QueryValue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QUrl>

using platform::IndexPath;

WordpressViewController::WordpressViewController(QObject *parent)
    : GridListViewController(parent)
{
}

WordpressViewController::~WordpressViewController() = default;

std::optional<QString> WordpressViewController::site() const
{
    return argument(0);
}

std::optional<QString> WordpressViewController::categoryArgument() const
{
    return filledArgument(1);
}

void WordpressViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    registerCells();
    if (presentOutdatedApiAlertIfNeeded(this, site())) {
        setFooterHidden(true);
        return;
    }
    // Without a site there is nothing to ask for: the grid stays empty and says so.
    if (!site()) {
        platform::log(QStringLiteral("The post list has no site address"));
        setFooterHidden(true);
        present(connectionErrorAlert(), true);
        return;
    }
    // The client is created only after these checks, and loadData tests it, so a screen without a
    // site never sends a request.
    m_client.emplace();
    addSliderPlaceholder();
    setupSearch();
    setupRefresh();
    loadData();
}

void WordpressViewController::registerCells()
{
    platform::CollectionView *grid = collectionView();
    grid->registerCell(PostCategorySlider::identifier, [] { return new PostCategorySlider; });
    grid->registerCell(immersiveIdentifier, [] { return new PostCellImmersive; });
    grid->registerCell(postType, [] { return new PostCellCompact; });
    grid->registerCell(textIdentifier, [] { return new PostCellText; });
}

void WordpressViewController::loadData()
{
    // No generation means m_paging declines a new request at this moment, and nothing is sent.
    const std::optional<int> generation = m_client ? m_paging.beginRequest() : std::nullopt;
    if (!generation)
        return;
    RequestParams requestParams;
    requestParams.page = m_paging.page();
    // Escaped as a query value, so that "&", "=", "+" and "#" search for themselves.
    if (query())
        requestParams.searchQuery = encodedQueryValue(*query());
    requestParams.category = categoryArgument();
    // The callback carries the generation it began with, and finishRequest decides whether the
    // answer still counts. An answer that m_paging no longer accepts leaves m_items untouched.
    m_client->getContent(*site(), requestParams, RecordType::Post, this,
                         [this, generation = *generation](bool success, const std::optional<WPRecordList> &records) {
                             if (m_paging.finishRequest(generation))
                                 handleResults(success, records);
                         });
}

void WordpressViewController::handleResults(bool success, const std::optional<WPRecordList> &records)
{
    // This runs before the early return so that a failed page is reported too, with hasPosts
    // telling whether there is still content on screen.
    pageAnswered(success, hasPosts());
    if (!success || !records)
        return;
    // Paging advances by every record received, including records that are not posts and are
    // skipped below.
    m_paging.advance(records->size());
    for (const auto &record : *records) {
        if (auto post = std::dynamic_pointer_cast<WPPost>(record))
            m_items.append(post);
    }
    // On the first page with records the placeholder is still at the front. For example, [stub]
    // plus ten posts becomes [stub, p0..p9] and then [p0..p9]. The stub goes back at index 1,
    // giving [p0, stub, p1..p9], only if showsCategorySlider holds, which now looks at p0's image;
    // otherwise it is dropped. Later pages find a post in front and skip this step.
    const bool startsWithPlaceholder = !m_items.isEmpty() && std::dynamic_pointer_cast<SliderStub>(m_items.first());
    if (!records->isEmpty() && startsWithPlaceholder) {
        const auto placeholder = m_items.takeFirst();
        if (showsCategorySlider())
            m_items.insert(1, placeholder);
    } else if (records->isEmpty()) {
        // An empty page ends the list, so the footer is hidden.
        setFooterHidden(true);
    }
    collectionView()->reloadData();
}

bool WordpressViewController::hasPosts() const
{
    // The strip's placeholder alone is no content: a failed first page must still say so.
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const auto &item) { return !std::dynamic_pointer_cast<SliderStub>(item); });
}

void WordpressViewController::addSliderPlaceholder()
{
    // Search results come without the strip; the site's own posts (a refresh, a cancelled search)
    // get it back.
    if (!query() && showsCategorySlider())
        m_items = {std::make_shared<SliderStub>()};
}

void WordpressViewController::resetList()
{
    // The placeholder is added after clearing, so showsCategorySlider sees an empty list. Cached
    // sizes are forgotten because the rows will hold other posts.
    m_items.clear();
    addSliderPlaceholder();
    forgetSizes();
    m_paging.reset();
    setFooterHidden(false);
}

void WordpressViewController::refreshCalled()
{
    resetList();
    // The grid is reloaded before loading, so it stops asking for rows of the cleared list.
    collectionView()->reloadData();
    loadData();
}

bool WordpressViewController::firstPostHasImage() const
{
    return !m_items.isEmpty() && hasFeaturedImage(*m_items.first());
}

bool WordpressViewController::showsCategorySlider() const
{
    // The strip never shows inside a category (argument 1 set). Otherwise it shows only while the
    // list is empty or its first item has a featured image, which then takes the immersive cell
    // above the strip.
    return !categoryArgument() && (m_items.isEmpty() || firstPostHasImage());
}

QString WordpressViewController::cellIdentifier(const IndexPath &indexPath) const
{
    const auto &post = m_items.at(indexPath.item);
    if (std::dynamic_pointer_cast<SliderStub>(post))
        return PostCategorySlider::identifier;
    // Row 0 with an image gets the immersive cell; every other post picks the compact or text cell
    // by its own image.
    if (indexPath.item == 0 && firstPostHasImage())
        return immersiveIdentifier;
    return hasFeaturedImage(*post) ? postType : textIdentifier;
}

int WordpressViewController::numberOfItemsInSection(platform::CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_items.size());
}

platform::CollectionViewCell *WordpressViewController::cellForItemAt(platform::CollectionView *view,
                                                                     const IndexPath &indexPath)
{
    const QString identifier = cellIdentifier(indexPath);
    platform::CollectionViewCell *cell = view->dequeueReusableCell(identifier, indexPath);
    if (auto *slider = qobject_cast<PostCategorySlider *>(cell)) {
        m_categorySlider = slider;
        // UniqueConnection keeps a reused strip cell from being connected twice.
        connect(slider, &PostCategorySlider::categoryChosen, this, &WordpressViewController::showChosenCategory,
                Qt::UniqueConnection);
        // Categories load only while the strip is meant to show, with the site as their base
        // address.
        if (showsCategorySlider()) {
            slider->setBaseUrl(site());
            slider->loadCategories();
        }
        return cell;
    }
    if (auto *postCell = qobject_cast<PostCell *>(cell))
        postCell->setPost(m_items.at(indexPath.item));
    // Filling the last post row asks for the next page when m_paging allows it; the strip row
    // returns above and never triggers a load.
    if (indexPath.item == m_items.size() - 1 && m_paging.canLoadMore())
        loadData();
    return cell;
}

std::optional<QSize> WordpressViewController::sizeForItemAt(platform::CollectionView *view, const IndexPath &indexPath)
{
    const QString identifier = cellIdentifier(indexPath);
    if (identifier == PostCategorySlider::identifier)
        return QSize(view->width(), PostCategorySlider::height);
    if (identifier == immersiveIdentifier)
        return metrics.immersiveSize(view);
    // The post is captured by value, so the measuring callback does not read m_items again.
    const auto post = m_items.at(indexPath.item);
    return measuredSize(indexPath, identifier, [post](platform::CollectionViewCell *prototype, const IndexPath &) {
        if (auto *postCell = qobject_cast<PostCell *>(prototype))
            postCell->setPost(post);
    });
}

void WordpressViewController::didSelectItemAt(platform::CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    if (!std::dynamic_pointer_cast<SliderStub>(m_items.value(indexPath.item)))
        performSegue(QStringLiteral("showPost"));
}

void WordpressViewController::showChosenCategory()
{
    performSegue(QStringLiteral("showCategory"));
}

std::shared_ptr<WPCategory> WordpressViewController::chosenCategory() const
{
    // A chip without an id would open the whole site under the category's name.
    const auto category = m_categorySlider ? m_categorySlider->selectedCategory() : nullptr;
    return category && category->id && !category->id->isEmpty() ? category : nullptr;
}

bool WordpressViewController::shouldPerformSegue(const QString &identifier, const QVariant &sender)
{
    if (identifier == QLatin1String("showCategory"))
        return chosenCategory() != nullptr;
    return GridListViewController::shouldPerformSegue(identifier, sender);
}

void WordpressViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    GridListViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == QLatin1String("showPost")) {
        auto *destination = qobject_cast<PostDetailViewController *>(segue.destination());
        const QList<IndexPath> selected = collectionView()->indexPathsForSelectedItems();
        if (!destination || selected.isEmpty())
            return;
        destination->post = m_items.value(selected.first().item);
        // The whole argument list is passed on, argument 2 included, for the detail's comment
        // page.
        destination->params = params;
    } else if (segue.identifier() == QLatin1String("showCategory")) {
        auto *destination = qobject_cast<WordpressViewController *>(segue.destination());
        const auto category = chosenCategory();
        if (!destination || !category)
            return;
        // The new screen gets the site as argument 0 and the category id as argument 1, so it
        // shows only that category and no strip.
        destination->params = QStringList{site().value_or(QString()), *category->id};
        destination->setTitle(category->name.value_or(QString()));
    }
}
