#include "app/startup/MainStoryboard.h"

#include "app/FrontNavigationController.h"
#include "app/LoadingViewController.h"
#include "app/MoreViewController.h"
#include "app/OverviewController.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/drawer/PVRevealViewControllerSeguePushController.h"
#include "app/drawer/PVRevealViewControllerSegueSetController.h"
#include "app/PrivacyController.h"
#include "app/RearTableViewController.h"
#include "app/TabNavigationController.h"
#include "articles/rss/ItemDetailViewController.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "articles/rss/RssViewController.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/WordpressViewController.h"
#include "media/AudioViewController.h"
#include "media/RadioViewController.h"
#include "media/TvViewController.h"
#include "media/VideoViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "shop/WooCommerceViewController.h"
#include "social/MapsViewController.h"
#include "social/PhotosViewController.h"
#include "social/SocialViewController.h"

namespace {
template <typename Screen>
void scene(const QString &identifier)
{
    platform::Storyboard::main().registerScreen(identifier, [] { return new Screen; });
}


// The drawer's rear screen: the menu in a navigation stack (whose bar the menu hides).
platform::ViewController *makeRearScreen()
{
    return new platform::NavigationController(new RearTableViewController);
}
} // namespace

void registerMainStoryboard()
{
    using platform::Storyboard;
    Storyboard &main = Storyboard::main();

    // The drawer container with its rear and front screens.
    main.registerScreen(QStringLiteral("PVRevealViewController"), [] { return PVRevealViewController::fromStoryboard(); });
    main.registerScreen(QStringLiteral("RearViewController"), makeRearScreen);
    main.registerSegue(QStringLiteral("pv_rear"), QStringLiteral("RearViewController"),
                       Storyboard::kind<PVRevealViewControllerSegueSetController>());
    main.registerSegue(QStringLiteral("pv_front"), QStringLiteral("FrontNavigationController"),
                       Storyboard::kind<PVRevealViewControllerSegueSetController>());
    main.registerSegue(RearTableViewController::showFeedSegue, QStringLiteral("FrontNavigationController"),
                       Storyboard::kind<PVRevealViewControllerSeguePushController>());

    // The shell.
    scene<FrontNavigationController>(QStringLiteral("FrontNavigationController"));
    scene<TabNavigationController>(QStringLiteral("TabNavigationController"));
    scene<MoreViewController>(QStringLiteral("MoreViewController"));
    scene<LoadingViewController>(QStringLiteral("LoadingViewController"));
    scene<PrivacyController>(QStringLiteral("PrivacyController"));
    scene<OverviewController>(QStringLiteral("OverviewController"));

    // Content screens, each by its class name.
    scene<WebViewController>(QStringLiteral("WebViewController"));
    scene<RssViewController>(QStringLiteral("RssViewController"));
    scene<ItemDetailViewController>(QStringLiteral("ItemDetailViewController"));
    main.registerSegue(QStringLiteral("showItem"), QStringLiteral("ItemDetailViewController"),
                       Storyboard::kind<platform::PushSegue>());
    scene<WordpressViewController>(QStringLiteral("WordpressViewController"));
    main.registerSegue(QStringLiteral("showCategory"), QStringLiteral("WordpressViewController"), Storyboard::kind<platform::PushSegue>());
    scene<VideoViewController>(QStringLiteral("VideoViewController"));
    scene<AudioViewController>(QStringLiteral("AudioViewController"));
    scene<RadioViewController>(QStringLiteral("RadioViewController"));
    scene<TvViewController>(QStringLiteral("TvViewController"));
    scene<SocialViewController>(QStringLiteral("SocialViewController"));
    scene<PhotosViewController>(QStringLiteral("PhotosViewController"));
    scene<MapsViewController>(QStringLiteral("MapsViewController"));
    scene<WooCommerceViewController>(QStringLiteral("WooCommerceViewController"));
    scene<PostDetailViewController>(QStringLiteral("PostDetailViewController"));
    main.registerSegue(QStringLiteral("showPost"), QStringLiteral("PostDetailViewController"),
                       Storyboard::kind<platform::PushSegue>());
}
