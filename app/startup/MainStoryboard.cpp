#include "app/startup/MainStoryboard.h"

#include "app/ShellScreens.h"
#include "articles/ArticlesScreens.h"
#include "media/MediaScreens.h"
#include "shop/ShopScreens.h"
#include "social/SocialScreens.h"

void registerMainStoryboard()
{
    // Called here rather than from static initialisers, which the linker drops from static libraries.
    registerShellScreens();
    registerArticlesScreens();
    registerMediaScreens();
    registerSocialScreens();
    registerShopScreens();
}
