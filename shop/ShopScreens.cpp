#include "shop/ShopScreens.h"

#include "app/ProviderScreens.h"
#include "platform/ui/Storyboard.h"
#include "shop/WooCommerceViewController.h"

using namespace Qt::StringLiterals;

void registerShopScreens()
{
    platform::Storyboard::main().registerScreen<WooCommerceViewController>(u"WooCommerceViewController"_s);
    ProviderScreens::main().registerProvider(u"woocommerce"_s, u"WooCommerceViewController"_s);
}
