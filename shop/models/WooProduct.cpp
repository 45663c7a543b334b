/*
 * Builds products from the shop's JSON and asks the shop for one product, for a category's
 * published products, for a filtered list of published products, and for all variations of a
 * product. Variations come in pages of variationsPerPage. A VariationPages object, shared by every
 * page's callback, keeps the client, the product id, what has arrived and the caller's completion.
 * requestVariationPage asks for one page, then either asks for the next one or calls completion
 * once. Requests that lack an id fail at once through WooOS::failArray without asking the shop.
 */
#include "shop/models/WooProduct.h"

#include "platform/foundation/Log.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooJsonReader.h"
#include "shop/models/WooProductCategory.h"

using namespace Qt::StringLiterals;

namespace {

using Variations = QList<std::shared_ptr<WooProductVariation>>;

// One requestVariations call: the client all its pages come from and what they gave so far.
struct VariationPages
{
    // Fetched once when the request begins, so every page goes to that same client.
    std::shared_ptr<WooAPI> client;
    qint64 productId = 0;
    // Grows page by page and is handed to completion only on success.
    Variations collected;
    WooAPI::ArrayCompletion<WooProductVariation> completion;
};

void requestVariationPage(const std::shared_ptr<VariationPages> &pages, int page, QObject *context)
{
    const WooParameters parameters{{u"per_page"_s, QString::number(WooProduct::variationsPerPage)},
                                   {u"page"_s, QString::number(page)}};
    // context is alive whenever the answer is delivered: the client drops it otherwise.
    const auto answered = [pages, page, context](bool success, const std::optional<Variations> &variations,
                                                 const std::optional<QString> &error) {
        // A failed page ends the whole request: completion gets the error, and the pages gathered
        // so far are dropped.
        if (!success) {
            pages->completion(false, std::nullopt, error);
            return;
        }
        pages->collected += *variations;
        // A page shorter than variationsPerPage is the last. For example, 65 variations come as
        // 30, 30 and 5, and the 5 ends it with 65 collected; exactly 60 need a third, empty page.
        const bool lastPage = variations->size() < WooProduct::variationsPerPage;
        // At the limit a full page stops anyway: after page 50 the caller gets 1500 variations as
        // a success, along with a log line.
        if (!lastPage && page < WooProduct::variationPageLimit) {
            requestVariationPage(pages, page + 1, context);
            return;
        }
        if (!lastPage)
            platform::log(u"Variations of product %1: stopped after %2 pages"_s.arg(pages->productId).arg(page));
        pages->completion(true, pages->collected, std::nullopt);
    };
    // The callback holds pages through its shared pointer, which keeps the gathered state alive
    // between asynchronous answers.
    pages->client->getArray<WooProductVariation>(WooRequestType::GetVariationsOfProduct(pages->productId), parameters,
                                                 context, answered);
}

} // namespace

WooProduct WooProduct::fromJson(const QJsonObject &json)
{
    WooProduct product;
    const WooJsonReader read(json);
    // The shared sellable keys come first; the product's own GMT creation and modification dates
    // are read separately from the sellable's local ones.
    product.readSellable(read);
    read.name("name"_L1, product.name);
    read.text("slug"_L1, product.slug);
    read.date("date_created_gmt"_L1, product.dateCreatedGMT);
    read.date("date_modified_gmt"_L1, product.dateModifiedGMT);
    read.enumeration("type"_L1, product.type);
    read.text("status"_L1, product.status);
    read.truth("featured"_L1, product.featured);
    read.enumeration("catalog_visibility"_L1, product.catalogVisibility);
    read.text("short_description"_L1, product.shortDescription);
    read.text("price_html"_L1, product.priceHtml);
    read.whole("total_sales"_L1, product.totalSales);
    read.nestedList("downloads"_L1, product.downloads);
    read.whole("download_expiry"_L1, product.downloadExpiry);
    read.url("external_url"_L1, product.externalURL);
    read.text("button_text"_L1, product.buttonText);
    read.truth("backorders_allowed"_L1, product.backordersAllowed);
    read.truth("sold_individually"_L1, product.soldIndividually);
    read.nested("dimensions"_L1, product.dimensions);
    read.truth("shipping_required"_L1, product.shippingRequired);
    read.truth("shipping_taxable"_L1, product.shippingTaxable);
    read.whole("shipping_class_id"_L1, product.shippingClassId);
    read.truth("reviews_allowed"_L1, product.reviewsAllowed);
    read.text("average_rating"_L1, product.averageRating);
    read.whole("rating_count"_L1, product.ratingCount);
    read.wholeList("related_ids"_L1, product.relatedIds);
    read.wholeList("upsell_ids"_L1, product.upsellIds);
    read.wholeList("cross_sell_ids"_L1, product.crossSellIds);
    read.whole("parent_id"_L1, product.parentId);
    read.text("purchase_note"_L1, product.purchaseNote);
    read.nestedList("categories"_L1, product.categories);
    read.nestedList("tags"_L1, product.tags);
    read.nestedList("images"_L1, product.images);
    read.nestedList("attributes"_L1, product.attributes);
    read.nestedList("default_attributes"_L1, product.defaultAttributes);
    read.wholeList("variations"_L1, product.variations);
    read.textList("grouped_products"_L1, product.groupedProducts);
    return product;
}

void WooProduct::requestProduct(qint64 id, QObject *context, WooAPI::ObjectCompletion<WooProduct> completion)
{
    WooOS::getObject<WooProduct>(WooRequestType::GetProduct(id), context, std::move(completion));
}

void WooProduct::requestCategoryProducts(const WooProductCategory &category, QObject *context,
                                         WooAPI::ArrayCompletion<WooProduct> completion)
{
    // No request goes out for a category without an id; the failure still reaches completion
    // through WooOS.
    if (!category.id) {
        WooOS::failArray(context, u"ID of category is nil."_s, std::move(completion));
        return;
    }
    WooOS::getArray<WooProduct>(WooRequestType::GetAllProductsInCategory(*category.id),
                                {{u"per_page"_s, QString::number(productsPerPage)}, {u"status"_s, u"publish"_s}},
                                context, std::move(completion));
}

void WooProduct::requestProducts(const QList<WooProductRequestParameter> &parameters, QObject *context,
                                 WooAPI::ArrayCompletion<WooProduct> completion)
{
    WooParameters map{{u"per_page"_s, QString::number(productsPerPage)}, {u"status"_s, u"publish"_s}};
    // The defaults go in first, so the caller's parameters are entered on top of per_page and
    // status.
    WooProductRequestParameter::enter(parameters, map);
    WooOS::getArray<WooProduct>(WooRequestType::GetAllProducts(), map, context, std::move(completion));
}

void WooProduct::requestVariations(QObject *context, WooAPI::ArrayCompletion<WooProductVariation> completion) const
{
    if (!id) {
        WooOS::failArray(context, u"ID of product is nil. Very bad, very bad."_s, std::move(completion));
        return;
    }
    // Without a session there is no client, and the caller gets WooOS's no-session text as the
    // error.
    const std::shared_ptr<WooAPI> client = WooOS::sharedApi();
    if (!client) {
        WooOS::failArray(context, WooOS::noSessionText(), std::move(completion));
        return;
    }
    requestVariationPage(std::make_shared<VariationPages>(VariationPages{client, *id, {}, std::move(completion)}), 1,
                         context);
}
