/*
 * Drives one product's detail screen. loadView makes a ProductDetailPage and takes its view, and
 * viewDidLoad fills it from product, showing a default-constructed WooProduct when none was set.
 * m_strip holds the related products; viewDidLoad requests them once by id, handleRelated appends
 * them, and choosing one runs the "showProduct" segue, whose prepareForSegue hands the chosen
 * product to the new controller. Share, add-to-cart and the picture tap act on product itself. The
 * static helpers build the percent and details texts from their arguments alone.
 */
#include "shop/screens/ProductDetailViewController.h"

#include "app/bars/GradientStyle.h"
#include "app/config/Config.h"
#include "listkit/detail/DetailHeader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Segue.h"
#include "platform/ui/StarRatingView.h"
#include "shop/cart/ShopPrice.h"
#include "shop/screens/CartActions.h"
#include "shop/screens/HtmlTextLabel.h"
#include "shop/screens/ProductCell.h"
#include "shop/screens/ProductDetailPage.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::Strings;

namespace {

// The related products stand in product tiles, 1.5 times as high as wide.
constexpr double tileHeightToWidth = 1.5;

// The strip calls this for each cell; a cell that is no ProductCell is left untouched.
void fillProductCell(platform::CollectionViewCell *cell, const std::shared_ptr<WooProduct> &product)
{
    if (auto *productCell = qobject_cast<ProductCell *>(cell)) {
        productCell->product = product;
        productCell->configure();
    }
}

// The names of terms joined by ", "; terms without a name are left out.
template <typename Term>
QString termNames(const std::optional<QList<Term>> &terms)
{
    // An absent list counts as empty, and an empty list joins to an empty string.
    QStringList names;
    for (const Term &term : terms.value_or(QList<Term>())) {
        if (term.name)
            names.append(*term.name);
    }
    return names.join(u", "_s);
}

bool filled(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

// The strip is built from the cell identifier, the fill function and the tiles' height-to-width
// ratio.
ProductDetailViewController::ProductDetailViewController(QObject *parent)
    : ViewController(parent)
    , m_strip(ProductCell::identifier, fillProductCell, tileHeightToWidth)
{
}

ProductDetailPage *ProductDetailViewController::page() const
{
    return m_page;
}

ImageView *ProductDetailViewController::imageView() const
{
    return m_page->header()->imageView();
}

platform::BarButtonItem *ProductDetailViewController::shareItem() const
{
    return m_shareItem;
}

void ProductDetailViewController::loadView()
{
    // The page is a QObject child of this controller; m_page, a QPointer, becomes null if the page
    // is destroyed.
    m_page = new ProductDetailPage(this);
    setView(m_page->view());
}

void ProductDetailViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    navigationItem()->setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Never);
    // setupRelated comes first; it also starts the request for related products.
    setupRelated();

    // One copy read by every step below, so a missing product needs no further checks.
    const WooProduct shown = product ? *product : WooProduct();
    const auto &images = shown.images;
    const std::optional<QUrl> picture = images && !images->isEmpty() ? images->first().src : std::nullopt;
    // The header gets the first picture's address fully encoded, or nothing when there are no
    // images or the first has no src.
    m_page->header()->load(m_page->scrollView(),
                           picture ? std::optional(picture->toString(QUrl::FullyEncoded)) : std::nullopt);
    connect(m_page->header(), &DetailHeader::pictureTapped, this, &ProductDetailViewController::initGallery);

    m_shareItem = new platform::BarButtonItem(Strings::localized(u"share"_s));
    // Sharing starts disabled without a permalink; shareButtonTapped checks again.
    m_shareItem->setEnabled(shown.permalink.has_value());
    connect(m_shareItem, &platform::BarButtonItem::triggered, this, &ProductDetailViewController::shareButtonTapped);
    navigationItem()->setRightBarButtonItems({m_shareItem});

    showTexts(shown);
    showPrice(shown);

    applyGradientStyle(m_page->addToCartButton());
    connect(m_page->addToCartButton(), &QPushButton::clicked, this,
            &ProductDetailViewController::addToCartButtonTapped);
}

void ProductDetailViewController::showTexts(const WooProduct &shown)
{
    m_page->nameLabel()->setText(shown.name.value_or(QString()));
    // The style block goes in front of the shop's description HTML.
    m_page->descriptionLabel()->setHtml(htmlStyle + shown.productDescription.value_or(QString()));
    m_page->detailsLabel()->setHtml(detailsHtml(shown));
    // A rating that is no number shows as none.
    bool isNumber = false;
    // Example: "4.50" gives 4.5; "" or "n/a" sets isNumber false, so the stars show 0.
    const double rating = shown.averageRating.value_or(QString()).toDouble(&isNumber);
    m_page->ratingView()->setRating(isNumber ? rating : 0);
    m_page->ratingLabel()->setText(
        Strings::format(Strings::localized(u"rating_count"_s), {shown.ratingCount.value_or(0)}));
}

void ProductDetailViewController::showPrice(const WooProduct &shown)
{
    // Both sale labels are cleared first, so a product off sale shows no old saving.
    m_page->priceLabel()->setText(shown.priceAmount ? formatPrice(*shown.priceAmount) : QString());
    m_page->retailPriceLabel()->clear();
    m_page->percentOffLabel()->clear();
    // Only a price below the regular price fills the sale labels.
    if (!shown.priceAmount || !shown.regularPriceAmount || !(*shown.priceAmount < *shown.regularPriceAmount))
        return;
    m_page->retailPriceLabel()->setText(formatPrice(*shown.regularPriceAmount));
    // In single precision, from the same texts as the exact amounts.
    const float saving = (1.0f - shown.price.value_or(0) / shown.regularPrice.value_or(1)) * 100.0f;
    m_page->percentOffLabel()->setText(u"-"_s + percentText(saving) + u"%"_s);
}

QString ProductDetailViewController::percentText(float percent)
{
    // An infinite or NaN saving skips rounding and locale formatting.
    if (!std::isfinite(percent))
        return QString::number(percent);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounded to two decimals first, the shortest text has at most two.
    const double rounded = std::round(double(percent) * 100.0) / 100.0;
    // Without group separators, 1234.5 is written "1234.5", not with a thousands separator.
    return locale.toString(rounded, 'f', QLocale::FloatingPointShortest);
}

QList<QPair<QString, QString>> ProductDetailViewController::detailRows(const WooProduct &product)
{
    QList<QPair<QString, QString>> rows;
    // enter keeps one row per label: a repeated label overwrites the value and keeps its first
    // position. So an attribute named like the localized tags label replaces the tags row.
    const auto enter = [&rows](const QString &label, const QString &value) {
        for (QPair<QString, QString> &row : rows) {
            if (row.first == label) {
                row.second = value;
                return;
            }
        }
        rows.append({label, value});
    };
    // The row only appears when the list holds terms, even if none of them has a name.
    if (!product.categories.value_or(QList<WooInternalProductCategory>()).isEmpty())
        enter(Strings::localized(u"category"_s), termNames(product.categories));
    if (!product.tags.value_or(QList<WooProductTag>()).isEmpty())
        enter(Strings::localized(u"tags"_s), termNames(product.tags));
    for (const WooProductAttribute &attribute : product.attributes.value_or(QList<WooProductAttribute>())) {
        if (attribute.name)
            enter(*attribute.name, attribute.options.value_or(QStringList()).join(u", "_s));
    }
    if (filled(product.weight))
        enter(Strings::localized(u"weight"_s), Strings::format(u"%@ %@"_s, {*product.weight, Config::weightUnit()}));
    // The row needs a height; width and length may be empty and leave gaps in the text.
    if (const auto &size = product.dimensions; size && filled(size->height)) {
        enter(Strings::localized(u"dimensions"_s),
              Strings::format(u"%@ x %@ x %@ %@"_s, {*size->height, size->width.value_or(QString()),
                                                     size->length.value_or(QString()), Config::dimensionUnit()}));
    }
    // The id is no stock-keeping unit: only the shop's own sku fills the row.
    if (filled(product.sku))
        enter(Strings::localized(u"sku"_s), *product.sku);
    return rows;
}

QString ProductDetailViewController::detailsHtml(const WooProduct &product)
{
    // Labels and values are inserted as received, without escaping, so shop markup in them is read
    // as HTML.
    QString html = htmlStyle;
    for (const auto &[label, value] : detailRows(product))
        html += Strings::format(u"<strong>%@</strong> %@<br>"_s, {label, value});
    return html;
}

void ProductDetailViewController::setupRelated()
{
    // m_strip serves as both the data source and the delegate.
    m_page->setUpRelatedStrip(&m_strip);
    // prepareForSegue reads which related tile is selected.
    m_strip.chosen = [this] { performSegue(u"showProduct"_s); };
    loadRelatedProducts();
}

void ProductDetailViewController::loadRelatedProducts()
{
    // An empty include would list the whole shop, not related products.
    if (!product || product->relatedIds.value_or(QList<qint64>()).isEmpty())
        return;
    // The success flag is ignored; handleRelated decides by error and products.
    WooProduct::requestProducts({WooProductRequestParameter::include(*product->relatedIds)}, this,
                                [this](bool, const auto &products, const auto &error) {
                                    handleRelated(products, error);
                                });
}

void ProductDetailViewController::handleRelated(const std::optional<QList<std::shared_ptr<WooProduct>>> &products,
                                                const std::optional<QString> &error)
{
    // On error the strip keeps what it has and only the failure is logged.
    if (error) {
        platform::log(u"result: "_s + (products ? QString::number(products->size()) + u" products"_s : QString()));
        platform::log(u"Error searching : "_s + *error);
        return;
    }
    if (!products)
        return;
    // The heading and strip show once any products have been appended.
    m_strip.items.append(*products);
    m_page->showRelated(!m_strip.items.isEmpty());
    m_page->relatedCollection()->reloadData();
}

void ProductDetailViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // After the base class, each layout pass of the screen lays the header out again.
    m_page->header()->layout();
}

void ProductDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_page->header()->disappear();
}

void ProductDetailViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    Q_UNUSED(sender)
    auto *destination = qobject_cast<ProductDetailViewController *>(segue.destination());
    // Other segues, or destinations of another class, get nothing.
    if (segue.identifier() != u"showProduct" || !destination)
        return;
    // With no related tile selected, the destination keeps its product unset.
    if (const std::shared_ptr<WooProduct> chosen = m_strip.selectedItem(m_page->relatedCollection()))
        destination->product = chosen;
}

void ProductDetailViewController::addToCartButtonTapped()
{
    // The cart shows what it did (and its choices) over the navigation stack.
    if (product && navigationController())
        CartActions::addToCart(product, nullptr, navigationController());
}

void ProductDetailViewController::shareButtonTapped()
{
    if (!product || !product->permalink)
        return;
    // The activity sheet shares the permalink as text.
    platform::ActivitySheet::present(this, new platform::ActivitySheet({product->permalink->toString()}, {}));
}

void ProductDetailViewController::initGallery()
{
    QList<QUrl> pictures;
    // Pictures are taken in the product's order, up to the first image without an address.
    for (const WooProductImage &image :
         product ? product->images.value_or(QList<WooProductImage>()) : QList<WooProductImage>()) {
        if (!image.src)
            break;
        pictures.append(*image.src);
    }
    // No gallery opens without pictures.
    if (!pictures.isEmpty())
        platform::Gallery::present(this, new platform::Gallery(pictures));
}
