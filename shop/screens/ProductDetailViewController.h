#pragma once

#include "app/PlaceholderScreen.h"
#include "shop/models/WooProduct.h"

#include <memory>

// One product with its pictures, texts and add-to-cart button. Shows its title until the screen
// is built.
class ProductDetailViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;

    std::shared_ptr<WooProduct> product;
};
