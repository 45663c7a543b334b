/*
 * Lists the shop's products in a grid, page by page, with a category slider as the header unless a
 * category came as the first argument. viewDidLoad registers the cells, starts a WooOS session and
 * loads the first page. loadData requests the current page with any search and category, and
 * handleProducts appends the answer; showing the last item asks for the next page. Each answer
 * passes m_paging.finishRequest with its generation before it is handled, and refresh resets
 * paging and the list. Segues open a product's detail, or this controller again for a chosen
 * category.
 */
#include "shop/screens/WooCommerceViewController.h"

#include "listkit/alerts/ConnectionErrorAlert.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "shop/api/WooOS.h"
#include "shop/screens/CartActions.h"
#include "shop/screens/ProductCell.h"
#include "shop/screens/ProductDetailViewController.h"

#include <cmath>

using namespace Qt::StringLiterals;
using platform::CollectionView;
using platform::IndexPath;

WooCommerceViewController::WooCommerceViewController(QObject *parent)
    : GridListViewController(parent)
{
    // The grid's metrics use the same estimate and margin as cellWidth.
    metrics.estimateWidth = estimateWidth;
    metrics.cellMarginSize = int(cellMarginSize);
}

std::optional<QString> WooCommerceViewController::categoryArgument() const
{
    // The first filled argument is the category id that the showCategory segue writes into params.
    return filledArgument(0);
}

double WooCommerceViewController::cellWidth(double viewWidth)
{
    // Each column carries a margin on both sides, so the width is viewWidth / columns - 2 *
    // cellMarginSize. For example, were estimateWidth 150 and the margin 5, a 400-wide view would
    // give 2 columns of 190.
    const double columns = std::max(1.0, std::floor(viewWidth / estimateWidth));
    return (viewWidth - (columns - 1) * 2 * cellMarginSize - 2 * cellMarginSize) / columns;
}

void WooCommerceViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    CollectionView *grid = collectionView();
    grid->registerCell(ProductCell::identifier, [] { return new ProductCell; });
    grid->registerSupplementaryView(CollectionView::elementKindSectionHeader, CategorySlider::identifier,
                                    [] { return new CategorySlider; });
    // Without a secure shop address there is no session: the keys would cross the network in clear.
    m_hasSession = WooOS::startWithSettings() != nullptr;
    // Bar buttons and refresh are set up even without a session.
    setupBarButtons();
    setupRefresh();
    if (!m_hasSession) {
        platform::log(u"The shop has no secure site address"_s);
        setFooterHidden(true);
        present(errorAlert(platform::Strings::localized(u"shop_not_set_up"_s)), true);
        return;
    }
    loadData();
}

void WooCommerceViewController::setupBarButtons()
{
    m_cartButton = new platform::BarButtonItem(platform::Resources::image(u"cart"_s));
    connect(m_cartButton, &platform::BarButtonItem::triggered, this, &WooCommerceViewController::cartClicked);
    // setupSearch adds its button first, and the cart is then put in front of the existing right
    // items.
    setupSearch();
    // The cart comes first, so it stands outermost, right of the search button.
    navigationItem()->setRightBarButtonItems(QList<platform::BarButtonItem *>{m_cartButton}
                                             + navigationItem()->rightBarButtonItems());
}

void WooCommerceViewController::loadData()
{
    // Without a session, or when beginRequest gives no generation, nothing is requested.
    const std::optional<int> generation = m_hasSession ? m_paging.beginRequest() : std::nullopt;
    if (!generation)
        return;
    QList<WooProductRequestParameter> parameters{WooProductRequestParameter::page(m_paging.page())};
    if (query())
        parameters.append(WooProductRequestParameter::search(*query()));
    if (const auto category = categoryArgument())
        parameters.append(WooProductRequestParameter::category(*category));
    WooProduct::requestProducts(parameters, this,
                                [this, generation = *generation](bool, const auto &products, const auto &error) {
                                    // An answer whose generation m_paging no longer accepts is
                                    // dropped unhandled.
                                    if (m_paging.finishRequest(generation))
                                        handleProducts(products, error);
                                });
}

void WooCommerceViewController::handleProducts(const std::optional<QList<std::shared_ptr<WooProduct>>> &products,
                                               const std::optional<QString> &error)
{
    // A missing list without an error counts as a failure too.
    const bool failed = error || !products;
    pageAnswered(!failed, !m_items.isEmpty());
    if (failed) {
        // The flag stops cellForItemAt from requesting more until resetPaging clears it.
        m_pageFailed = true;
        platform::log(u"result: "_s);
        platform::log(u"Error searching : "_s + error.value_or(QString()));
        return;
    }
    m_paging.advance(products->size());
    m_items.append(*products);
    // An empty page ends the list, so the footer is hidden.
    if (products->isEmpty())
        setFooterHidden(true);
    collectionView()->reloadData();
}

void WooCommerceViewController::resetPaging()
{
    m_items.clear();
    m_paging.reset();
    m_pageFailed = false;
    setFooterHidden(false);
}

void WooCommerceViewController::refreshCalled()
{
    resetPaging();
    // The grid is emptied at once, before the first page is requested again.
    collectionView()->reloadData();
    loadData();
}

void WooCommerceViewController::cartClicked()
{
    CartActions::openCart(true, navigationController());
}

int WooCommerceViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

platform::CollectionViewCell *WooCommerceViewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(ProductCell::identifier, indexPath);
    if (auto *productCell = qobject_cast<ProductCell *>(cell)) {
        productCell->product = m_items.value(indexPath.item);
        productCell->configure();
    }
    // Showing the last item requests the next page while m_paging allows more and no page has
    // failed.
    if (indexPath.item == m_items.size() - 1 && m_paging.canLoadMore() && !m_pageFailed)
        loadData();
    return cell;
}

platform::CollectionReusableView *WooCommerceViewController::viewForSupplementaryElement(CollectionView *view,
                                                                                         const QString &kind,
                                                                                         const IndexPath &indexPath)
{
    if (kind != CollectionView::elementKindSectionHeader)
        return GridListViewController::viewForSupplementaryElement(view, kind, indexPath);
    m_headerView = qobject_cast<CategorySlider *>(
        view->dequeueReusableSupplementaryView(kind, CategorySlider::identifier, indexPath));
    // The slider is wired only in the unfiltered grid. UniqueConnection keeps one connection
    // however often the header view is dequeued.
    if (m_headerView && !categoryArgument()) {
        connect(m_headerView, &CategorySlider::categoryChosen, this, &WooCommerceViewController::showChosenCategory,
                Qt::UniqueConnection);
        m_headerView->configureCollection();
        m_headerView->loadCategoriesIfNeeded();
    }
    return m_headerView;
}

std::optional<QSize> WooCommerceViewController::sizeForItemAt(CollectionView *view, const IndexPath &)
{
    const double width = cellWidth(view->width());
    // Tiles are 1.5 times as high as wide, both sizes floored to whole pixels.
    return QSize(int(std::floor(width)), int(std::floor(width * 1.5)));
}

std::optional<QSize> WooCommerceViewController::referenceSizeForHeaderInSection(CollectionView *view, int)
{
    // A filtered grid gives the header no room.
    if (categoryArgument())
        return QSize(0, 0);
    return QSize(view->width(), CategorySlider::height);
}

void WooCommerceViewController::didSelectItemAt(CollectionView *, const IndexPath &)
{
    // prepareForSegue passes on the selected item's product.
    performSegue(u"showProduct"_s);
}

void WooCommerceViewController::showChosenCategory()
{
    performSegue(u"showCategory"_s);
}

bool WooCommerceViewController::shouldPerformSegue(const QString &identifier, const QVariant &sender)
{
    // A tile without an id would open the whole shop under the category's name.
    if (identifier == "showCategory"_L1) {
        // Without a slider, or with a category that has no id, the segue does not run.
        const auto category = m_headerView ? m_headerView->selectedCategory() : nullptr;
        return category && category->id;
    }
    return GridListViewController::shouldPerformSegue(identifier, sender);
}

void WooCommerceViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    GridListViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == "showProduct"_L1) {
        auto *destination = qobject_cast<ProductDetailViewController *>(segue.destination());
        const QList<IndexPath> selected = collectionView()->indexPathsForSelectedItems();
        if (destination && !selected.isEmpty())
            destination->product = m_items.value(selected.first().item);
    } else if (segue.identifier() == "showCategory"_L1) {
        auto *destination = qobject_cast<WooCommerceViewController *>(segue.destination());
        const auto category = m_headerView ? m_headerView->selectedCategory() : nullptr;
        if (!destination || !category || !category->id)
            return;
        // The new controller filters by this id, which its categoryArgument reads, and takes the
        // category's name as its title.
        destination->params = QStringList{QString::number(*category->id)};
        destination->setTitle(category->name.value_or(QString()));
    }
}
