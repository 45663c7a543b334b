#pragma once

#include "shop/cart/CartItem.h"
#include "shop/models/Money.h"

#include <QList>
#include <QString>
#include <memory>

// The shop's one cart for the whole run, in memory only: it starts empty at every launch. Lines
// appear in the order they were first added; the cart screen edits them in place.
class Cart
{
public:
    using Product = std::shared_ptr<WooProduct>;
    using Variation = std::shared_ptr<WooProductVariation>;

    // Posted with the cart as object when a line is added or removed, or the cart emptied; not
    // when a quantity changes.
    static inline const QString cartUpdatedNotification = QStringLiteral("com.tavrell.ios.cart.updated.notification");
    static constexpr qint64 lineLimit = 10;

    static Cart &shared();

    QList<std::shared_ptr<CartItem>> items;

    Money totalPrice() const;
    // The units of all lines together.
    qint64 totalQuantity() const;

    // What an addition did.
    enum class Addition {
        Added,          // a new line of one unit
        Raised,         // one more unit on the line that sells it
        Refused,        // out of stock, the stock or line limit reached, or a product without an id
        NeedsVariation, // a variable product: a variation must be chosen first
        External,       // sold on the web at the product's external address; nothing added
    };

    // Adds one unit of product (or of its chosen variation), posting cartUpdatedNotification
    // for a new line.
    Addition addToCart(const Product &product, const Variation &variation);
    // Whether one more unit may be added, existing being the line that already sells it.
    bool canAdd(const WooProduct &product, const WooProductVariation *variation, const CartItem *existing) const;
    // The most units one line of product (or of its variation) may hold: the stock left where the
    // shop manages it, at most lineLimit; none while it is out of stock.
    static qint64 unitLimit(const WooProduct &product, const WooProductVariation *variation);

private:
    // What the stock flags of a line are read from: its variation, else its product.
    static const WooSellable &sellable(const WooProduct &product, const WooProductVariation *variation);
    std::shared_ptr<CartItem> lineFor(const WooProduct &product, const WooProductVariation *variation) const;
};
