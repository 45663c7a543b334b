/*
 * Reads the keys a product and a variation share; each one's fromJson calls this before reading
 * its own keys. Each price fills both a float and an exact Money amount from the same key.
 */
#include "shop/models/WooSellable.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

void WooSellable::readSellable(const WooJsonReader &read)
{
    read.whole("id"_L1, id);
    read.date("date_created"_L1, dateCreated);
    read.date("date_modified"_L1, dateModified);
    read.text("description"_L1, productDescription);
    read.url("permalink"_L1, permalink);
    read.text("sku"_L1, sku);
    // Each amount call fills two fields from one key, so the float and the cents stay in step.
    read.amount("price"_L1, price, priceAmount);
    read.amount("regular_price"_L1, regularPrice, regularPriceAmount);
    read.amount("sale_price"_L1, salePrice, salePriceAmount);
    read.date("date_on_sale_from"_L1, dateOnSaleFrom);
    read.date("date_on_sale_from_gmt"_L1, dateOnSaleFromGMT);
    read.date("date_on_sale_to"_L1, dateOnSaleTo);
    read.date("date_on_sale_to_gmt"_L1, dateOnSaleToGMT);
    read.truth("on_sale"_L1, onSale);
    read.truth("purchasable"_L1, purchasable);
    read.truth("virtual"_L1, virtual_);
    read.truth("downloadable"_L1, downloadable);
    read.whole("download_limit"_L1, downloadLimit);
    read.enumeration("tax_status"_L1, taxStatus);
    read.text("tax_class"_L1, taxClass);
    read.truth("manage_stock"_L1, manageStock);
    read.whole("stock_quantity"_L1, stockQuantity);
    // This is the only read without a key: the reader settles the stock flag itself.
    read.inStock(inStock);
    read.enumeration("backorders"_L1, backorders);
    read.truth("backordered"_L1, backordered);
    read.text("weight"_L1, weight);
    read.text("shipping_class"_L1, shippingClass);
    read.whole("menu_order"_L1, menuOrder);
    read.nestedList("meta_data"_L1, metaData);
}
