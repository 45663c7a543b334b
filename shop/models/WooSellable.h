#pragma once

#include "shop/models/Money.h"
#include "shop/models/WooProductEnums.h"
#include "shop/models/WooProductMetaData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

class WooJsonReader;

// What a product and a variation share, under the same names and keys: their identity, price,
// sale and stock. The cart reads these of whichever of the two a line sells.
struct WooSellable
{
    std::optional<qint64> id;
    std::optional<QDateTime> dateCreated;
    std::optional<QDateTime> dateModified;
    std::optional<QString> productDescription; // HTML, from "description"
    std::optional<QUrl> permalink;
    std::optional<QString> sku;
    std::optional<float> price;
    std::optional<float> regularPrice;
    std::optional<float> salePrice;
    std::optional<QDateTime> dateOnSaleFrom;
    std::optional<QDateTime> dateOnSaleFromGMT;
    std::optional<QDateTime> dateOnSaleTo;
    std::optional<QDateTime> dateOnSaleToGMT;
    std::optional<bool> onSale;
    std::optional<bool> purchasable;
    std::optional<bool> virtual_ = false;
    std::optional<bool> downloadable = false;
    std::optional<qint64> downloadLimit = -1;
    std::optional<WooProductTaxStatus> taxStatus = WooProductTaxStatus::taxable;
    std::optional<QString> taxClass;
    std::optional<bool> manageStock = false;
    std::optional<qint64> stockQuantity;
    std::optional<bool> inStock = true;
    std::optional<WooProductBackorder> backorders = WooProductBackorder::no;
    std::optional<bool> backordered;
    std::optional<QString> weight;
    std::optional<QString> shippingClass;
    std::optional<qint64> menuOrder;
    std::optional<QList<WooProductMetaData>> metaData;

    // The three prices in exact cents, read from the same texts as the floats.
    std::optional<Money> priceAmount;
    std::optional<Money> regularPriceAmount;
    std::optional<Money> salePriceAmount;

protected:
    void readSellable(const WooJsonReader &read);
};
