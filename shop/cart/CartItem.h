#pragma once

#include "shop/models/Money.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductVariation.h"

#include <memory>
#include <optional>

// One line of the cart: a product, the variation chosen of a variable product, and how many units.
// It keeps the records as they were when it was made.
class CartItem
{
public:
    CartItem(std::shared_ptr<WooProduct> product, std::shared_ptr<WooProductVariation> variation, qint64 quantity = 1);

    const std::shared_ptr<WooProduct> &product() const { return m_product; }
    const std::shared_ptr<WooProductVariation> &variation() const { return m_variation; }
    qint64 quantity() const { return m_quantity; }
    void setQuantity(qint64 quantity) { m_quantity = quantity; }

    // Whether the line sells this pair: equal product ids and equal variation ids (two absent ids
    // are equal, and no variation has an absent id).
    bool matches(const WooProduct &product, const WooProductVariation *variation) const;

    // The record whose price and stock the line follows: the variation when there is one.
    const WooSellable &sellable() const;
    // The unit price in exact cents; a record without a price counts as 0.
    Money unitPrice() const;
    Money total() const;

private:
    std::shared_ptr<WooProduct> m_product;
    std::shared_ptr<WooProductVariation> m_variation;
    qint64 m_quantity;
};
