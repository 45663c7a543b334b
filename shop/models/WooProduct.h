#pragma once

#include "shop/api/WooAPI.h"
#include "shop/api/WooProductRequestParameter.h"
#include "shop/models/WooProductAttribute.h"
#include "shop/models/WooProductDimensions.h"
#include "shop/models/WooProductDownload.h"
#include "shop/models/WooProductEnums.h"
#include "shop/models/WooProductImage.h"
#include "shop/models/WooProductVariation.h"
#include "shop/models/WooSellable.h"
#include "shop/models/WooTermReference.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

struct WooProductCategory;

// One product of the shop. Shared by reference: a grid, a detail screen and a cart line may hold
// the same one. A key its JSON lacks keeps the initial value below, so such a product is in stock,
// allows reviews and has the download limit -1.
struct WooProduct : WooSellable
{
    std::optional<QString> name;
    std::optional<QString> slug;
    std::optional<QDateTime> dateCreatedGMT;
    std::optional<QDateTime> dateModifiedGMT;
    std::optional<WooProductType> type = WooProductType::simple;
    std::optional<QString> status;
    std::optional<bool> featured = false;
    std::optional<WooProductCatalogVisibility> catalogVisibility = WooProductCatalogVisibility::visible;
    std::optional<QString> shortDescription;
    std::optional<QString> priceHtml;
    std::optional<qint64> totalSales;
    std::optional<QList<WooProductDownload>> downloads;
    std::optional<qint64> downloadExpiry = -1;
    std::optional<QUrl> externalURL;
    std::optional<QString> buttonText;
    std::optional<bool> backordersAllowed;
    std::optional<bool> soldIndividually = false;
    std::optional<WooProductDimensions> dimensions;
    std::optional<bool> shippingRequired;
    std::optional<bool> shippingTaxable;
    std::optional<qint64> shippingClassId;
    std::optional<bool> reviewsAllowed = true;
    std::optional<QString> averageRating;
    std::optional<qint64> ratingCount;
    std::optional<QList<qint64>> relatedIds;
    std::optional<QList<qint64>> upsellIds;
    std::optional<QList<qint64>> crossSellIds;
    std::optional<qint64> parentId;
    std::optional<QString> purchaseNote;
    std::optional<QList<WooInternalProductCategory>> categories;
    std::optional<QList<WooProductTag>> tags;
    std::optional<QList<WooProductImage>> images;
    std::optional<QList<WooProductAttribute>> attributes;
    std::optional<QList<WooProductAttribute>> defaultAttributes;
    std::optional<QList<qint64>> variations; // ids of the product's variations
    std::optional<QStringList> groupedProducts;

    static WooProduct fromJson(const QJsonObject &json);

    // How many products and variations one page asks for, and how many pages of variations
    // requestVariations reads at most.
    static constexpr int productsPerPage = 30;
    static constexpr int variationsPerPage = 30;
    static constexpr int variationPageLimit = 50;

    static void requestProduct(qint64 id, QObject *context, WooAPI::ObjectCompletion<WooProduct> completion);
    // The published products of category, 30 at a time; fails with "ID of category is nil." when it
    // has no id.
    static void requestCategoryProducts(const WooProductCategory &category, QObject *context,
                                        WooAPI::ArrayCompletion<WooProduct> completion);
    // Published products, 30 a page unless parameters say otherwise (a later parameter of a name
    // wins).
    static void requestProducts(const QList<WooProductRequestParameter> &parameters, QObject *context,
                                WooAPI::ArrayCompletion<WooProduct> completion);
    // All the product's variations, page after page until a short one (at most variationPageLimit
    // pages), in one completion; a page that fails fails the whole. Fails with "ID of product is
    // nil. Very bad, very bad." when the product has no id.
    void requestVariations(QObject *context, WooAPI::ArrayCompletion<WooProductVariation> completion) const;
};
