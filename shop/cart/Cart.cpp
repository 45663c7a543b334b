#include "shop/cart/Cart.h"

#include "platform/foundation/NotificationCenter.h"

#include <QUrl>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only an address the web page can open (web, with a host) is handed to it.
bool isOpenableExternal(const std::optional<QUrl> &address)
{
    return address && address->isValid() && !address->host().isEmpty()
           && (address->scheme() == "http"_L1 || address->scheme() == "https"_L1);
}

} // namespace

Cart &Cart::shared()
{
    static Cart cart;
    return cart;
}

Money Cart::totalPrice() const
{
    Money total;
    for (const auto &item : items)
        total = total + item->total();
    return total;
}

qint64 Cart::totalQuantity() const
{
    qint64 quantity = 0;
    for (const auto &item : items)
        quantity += item->quantity();
    return quantity;
}

std::shared_ptr<CartItem> Cart::lineFor(const WooProduct &product, const WooProductVariation *variation) const
{
    for (const auto &item : items) {
        if (item->matches(product, variation))
            return item;
    }
    return nullptr;
}

bool Cart::canAdd(const WooProduct &product, const WooProductVariation *variation, const CartItem *existing) const
{
    // A first unit needs the item in stock only, even where the stock left reads 0.
    if (!existing)
        return sellable(product, variation).inStock.value_or(true);
    return existing->quantity() < unitLimit(product, variation);
}

qint64 Cart::unitLimit(const WooProduct &product, const WooProductVariation *variation)
{
    const WooSellable &stock = sellable(product, variation);
    // Absent flags read as the records' own defaults: in stock, stock not managed.
    if (!stock.inStock.value_or(true))
        return 0;
    if (stock.manageStock.value_or(false) && stock.stockQuantity)
        return std::min(lineLimit, *stock.stockQuantity);
    return lineLimit;
}

const WooSellable &Cart::sellable(const WooProduct &product, const WooProductVariation *variation)
{
    return variation ? static_cast<const WooSellable &>(*variation) : product;
}

Cart::Addition Cart::addToCart(const Product &product, const Variation &variation)
{
    if (isOpenableExternal(product->externalURL))
        return Addition::External;
    if (!product->variations.value_or(QList<qint64>()).isEmpty() && !variation)
        return Addition::NeedsVariation;
    // A product without an id could never be told apart in the cart or ordered.
    const std::shared_ptr<CartItem> existing = lineFor(*product, variation.get());
    if (!product->id || !canAdd(*product, variation.get(), existing.get()))
        return Addition::Refused;
    if (existing) {
        existing->setQuantity(existing->quantity() + 1);
        return Addition::Raised;
    }
    items.append(std::make_shared<CartItem>(product, variation));
    platform::NotificationCenter::defaultCenter().post(cartUpdatedNotification, this);
    return Addition::Added;
}
