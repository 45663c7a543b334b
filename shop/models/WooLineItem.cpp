/*
 * Maps one order line object into WooLineItem. Money members are read as text amounts into floats
 * with no cents, ids and counts as whole numbers, and meta as a map of texts.
 */
#include "shop/models/WooLineItem.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooLineItem WooLineItem::fromJson(const QJsonObject &json)
{
    WooLineItem item;
    const WooJsonReader read(json);
    read.whole("id"_L1, item.id);
    read.amount("subtotal"_L1, item.subtotal);
    read.amount("subtotal_tax"_L1, item.subtotalTax);
    read.amount("total"_L1, item.total);
    read.amount("total_tax"_L1, item.totalTax);
    read.amount("price"_L1, item.price);
    // quantity must be a JSON number with no fraction; a text "2" leaves it absent.
    read.whole("quantity"_L1, item.quantity);
    read.text("tax_class"_L1, item.taxClass);
    read.text("name"_L1, item.name);
    read.whole("product_id"_L1, item.productId);
    read.text("sku"_L1, item.sku);
    read.textMap("meta"_L1, item.meta);
    return item;
}
