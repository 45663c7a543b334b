/*
 * Builds minimal products and variations for cart tests: an id, a price parsed through
 * Money::fromJson, and stock fields copied from a Stock whose defaults describe an item in stock,
 * with unmanaged stock and no quantity.
 */
#pragma once

#include "shop/models/Money.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductVariation.h"

#include <QString>
#include <memory>
#include <optional>

// Products and variations as the cart reads them: an id, a price and the three stock fields.
struct Stock
{
    std::optional<bool> inStock = true;
    std::optional<bool> manageStock = false;
    std::optional<qint64> stockQuantity;
};

// Takes a WooSellable, so one helper fills both products and variations.
inline void setStock(WooSellable &record, const Stock &stock)
{
    record.inStock = stock.inStock;
    record.manageStock = stock.manageStock;
    record.stockQuantity = stock.stockQuantity;
}

inline std::shared_ptr<WooProduct> product(qint64 id, const QString &price = QStringLiteral("2.5"),
                                           const Stock &stock = {})
{
    auto made = std::make_shared<WooProduct>();
    made->id = id;
    made->priceAmount = Money::fromJson(price);
    setStock(*made, stock);
    return made;
}

inline std::shared_ptr<WooProductVariation> variation(qint64 id, const Stock &stock = {})
{
    auto made = std::make_shared<WooProductVariation>();
    made->id = id;
    // Unlike product, a variation's price is fixed at 12.50.
    made->priceAmount = Money::fromJson(QStringLiteral("12.50"));
    setStock(*made, stock);
    return made;
}
