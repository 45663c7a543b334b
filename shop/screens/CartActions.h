#pragma once

#include "shop/cart/Cart.h"

#include <QList>
#include <QString>
#include <optional>

namespace platform {
class AlertController;
class NavigationController;
} // namespace platform

// What the user sees of the shared cart while shopping: the snackbar that confirms or refuses an
// addition, the product's external page, the variation chooser and the push to the cart screen,
// all over the navigation controller of the screen that asked.
class CartActions
{
public:
    static constexpr int snackbarDurationMs = 5000;

    // Adds one unit of product (or of its chosen variation) to the shared cart and shows what that did.
    static void addToCart(const Cart::Product &product, const Cart::Variation &variation,
                          platform::NavigationController *navigationController);
    // Shows the loading sheet while the product's variations load, then hands them to chooseVariation.
    static void loadVariations(const Cart::Product &product, platform::NavigationController *navigationController);
    // Offers the variations in an action sheet once the loading sheet is gone; a failure reaches
    // the console only.
    static void chooseVariation(const std::optional<QList<Cart::Variation>> &variations,
                                const std::optional<QString> &error, platform::AlertController *loadingSheet,
                                platform::NavigationController *navigationController, const Cart::Product &product);
    // Pushes the cart screen when opened is set (the snackbar's button was tapped).
    static void openCart(bool opened, platform::NavigationController *navigationController);
};
