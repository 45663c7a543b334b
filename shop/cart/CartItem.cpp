/*
 * Implements a cart line: matching by product and variation id, choosing the record that prices
 * it, and the total as unit price times quantity.
 */
#include "shop/cart/CartItem.h"

#include <utility>

namespace {

std::optional<qint64> idOf(const WooProductVariation *variation)
{
    // A missing variation reads as an absent id, so a line without one matches only a request
    // without one.
    return variation ? variation->id : std::nullopt;
}

} // namespace

CartItem::CartItem(std::shared_ptr<WooProduct> product, std::shared_ptr<WooProductVariation> variation, qint64 quantity)
    : m_product(std::move(product))
    , m_variation(std::move(variation))
    , m_quantity(quantity)
{
}

bool CartItem::matches(const WooProduct &product, const WooProductVariation *variation) const
{
    return m_product->id == product.id && idOf(m_variation.get()) == idOf(variation);
}

const WooSellable &CartItem::sellable() const
{
    if (m_variation)
        return *m_variation;
    return *m_product;
}

Money CartItem::unitPrice() const
{
    return sellable().priceAmount.value_or(Money());
}

Money CartItem::total() const
{
    return unitPrice() * m_quantity;
}
