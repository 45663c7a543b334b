/*
 * Registers the shop's four screens in the main storyboard, the push segues between them, and the
 * screen that serves the "woocommerce" provider type. Each segue names its source by the class
 * name from the source's meta object and its destination by the name a screen was registered
 * under.
 */
#include "shop/ShopScreens.h"

#include "app/ProviderScreens.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "shop/checkout/CheckoutViewController.h"
#include "shop/screens/CartViewController.h"
#include "shop/screens/ProductDetailViewController.h"
#include "shop/screens/WooCommerceViewController.h"

using namespace Qt::StringLiterals;

void registerShopScreens()
{
    platform::Storyboard &storyboard = platform::Storyboard::main();
    storyboard.registerScreen<WooCommerceViewController>(u"WooCommerceViewController"_s);
    storyboard.registerScreen<CartViewController>(u"CartViewController"_s);
    storyboard.registerScreen<ProductDetailViewController>(u"ProductDetailViewController"_s);
    // The category grid is the source of two segues: "showCategory" pushes another grid, so
    // subcategories open as a new screen, and "showProduct" pushes a product's detail.
    const char *grid = WooCommerceViewController::staticMetaObject.className();
    storyboard.registerSegue(u"showCategory"_s, grid, u"WooCommerceViewController"_s,
                             platform::Storyboard::kind<platform::PushSegue>());
    storyboard.registerSegue(u"showProduct"_s, grid, u"ProductDetailViewController"_s,
                             platform::Storyboard::kind<platform::PushSegue>());
    // "showProduct" is registered a second time with the detail screen as its source, so a product
    // page can push another product page.
    storyboard.registerSegue(u"showProduct"_s, ProductDetailViewController::staticMetaObject.className(),
                             u"ProductDetailViewController"_s, platform::Storyboard::kind<platform::PushSegue>());
    storyboard.registerScreen<CheckoutViewController>(u"CheckoutViewController"_s);
    storyboard.registerSegue(u"showCheckout"_s, CartViewController::staticMetaObject.className(),
                             u"CheckoutViewController"_s, platform::Storyboard::kind<platform::PushSegue>());
    // A provider of type "woocommerce" opens on the category grid.
    ProviderScreens::main().registerProvider(u"woocommerce"_s, u"WooCommerceViewController"_s);
}
