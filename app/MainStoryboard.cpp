/*
 * Registers a factory per identifier in the main storyboard, so other code creates screens by
 * name, e.g. "WebViewController" in LinkOpener or "PrivacyController" in the front screen.
 * registerMainStoryboard has to run before any such look-up; callers in the shell fall back to
 * plain screens when one returns nothing. The two segues tie the drawer's rear and front slots to
 * their screens using the drawer's own segue kind.
 */
#include "app/MainStoryboard.h"

#include "app/FrontNavigationController.h"
#include "app/LoadingViewController.h"
#include "app/MoreViewController.h"
#include "app/OverviewController.h"
#include "app/PVRevealViewController.h"
#include "app/PVRevealViewControllerSegueSetController.h"
#include "app/PrivacyController.h"
#include "app/TabNavigationController.h"
#include "articles/RssViewController.h"
#include "articles/WebViewController.h"
#include "articles/WordpressViewController.h"
#include "media/AudioViewController.h"
#include "media/RadioViewController.h"
#include "media/TvViewController.h"
#include "media/VideoViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "shop/WooCommerceViewController.h"
#include "social/MapsViewController.h"
#include "social/PhotosViewController.h"
#include "social/SocialViewController.h"

namespace {
// Each instantiation calls the factory, so every look-up makes a new screen, and Screen needs a
// constructor that takes no arguments.
template <typename Screen>
void scene(const QString &identifier)
{
    platform::Storyboard::main().registerScreen(identifier, [] { return new Screen; });
}


// The drawer's rear screen until the menu is built: an empty stack whose bar is hidden, so the
// drawer's background shows.
platform::ViewController *makeRearScreen()
{
    // The stack needs a root screen; an empty plain one shows nothing.
    auto *rear = new platform::NavigationController(new platform::ViewController);
    rear->setNavigationBarHidden(true);
    return rear;
}
} // namespace

void registerMainStoryboard()
{
    using platform::Storyboard;
    Storyboard &main = Storyboard::main();

    // The drawer container with its rear and front screens.
    main.registerScreen(QStringLiteral("PVRevealViewController"), [] { return PVRevealViewController::fromStoryboard(); });
    main.registerScreen(QStringLiteral("RearViewController"), makeRearScreen);
    // The rear segue uses the rear screen registered just above; the front one uses the
    // FrontNavigationController registered below.
    main.registerSegue(QStringLiteral("pv_rear"), QStringLiteral("RearViewController"),
                       Storyboard::kind<PVRevealViewControllerSegueSetController>());
    main.registerSegue(QStringLiteral("pv_front"), QStringLiteral("FrontNavigationController"),
                       Storyboard::kind<PVRevealViewControllerSegueSetController>());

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
    scene<WordpressViewController>(QStringLiteral("WordpressViewController"));
    scene<VideoViewController>(QStringLiteral("VideoViewController"));
    scene<AudioViewController>(QStringLiteral("AudioViewController"));
    scene<RadioViewController>(QStringLiteral("RadioViewController"));
    scene<TvViewController>(QStringLiteral("TvViewController"));
    scene<SocialViewController>(QStringLiteral("SocialViewController"));
    scene<PhotosViewController>(QStringLiteral("PhotosViewController"));
    scene<MapsViewController>(QStringLiteral("MapsViewController"));
    scene<WooCommerceViewController>(QStringLiteral("WooCommerceViewController"));
}
