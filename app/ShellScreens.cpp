/*
 * Registers the shell's screens and segues in the main storyboard. The reveal container comes from
 * its own factory, and the rear screen is the drawer menu wrapped in a navigation controller. The
 * "pv_rear" and "pv_front" segues set the container's rear and front screens, while the menu's
 * "showFeed" segue pushes a newly made front navigation controller. The remaining screens are
 * registered by class, and "overview" is registered as a provider type served by the overview
 * screen.
 */
#include "app/ShellScreens.h"

#include "app/FrontNavigationController.h"
#include "app/LoadingViewController.h"
#include "app/MoreViewController.h"
#include "app/OverviewController.h"
#include "app/PrivacyController.h"
#include "app/ProviderScreens.h"
#include "app/RearTableViewController.h"
#include "app/TabNavigationController.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/drawer/PVRevealViewControllerSeguePushController.h"
#include "app/drawer/PVRevealViewControllerSegueSetController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using namespace Qt::StringLiterals;

namespace {
// The drawer's rear screen: the menu in a navigation stack (whose bar the menu hides).
platform::ViewController *makeRearScreen()
{
    return new platform::NavigationController(new RearTableViewController);
}
} // namespace

void registerShellScreens()
{
    using platform::Storyboard;
    Storyboard &main = Storyboard::main();

    // The reveal container is built by its own factory rather than by plain class registration.
    main.registerScreen(u"PVRevealViewController"_s, [] { return PVRevealViewController::fromStoryboard(); });
    main.registerScreen(u"RearViewController"_s, makeRearScreen);
    main.registerSegue(u"pv_rear"_s, u"RearViewController"_s,
                       Storyboard::kind<PVRevealViewControllerSegueSetController>());
    main.registerSegue(u"pv_front"_s, u"FrontNavigationController"_s,
                       Storyboard::kind<PVRevealViewControllerSegueSetController>());
    // Each "showFeed" builds a new FrontNavigationController and pushes it onto the container's
    // front, unlike the two segues above, which set a screen.
    main.registerSegue(RearTableViewController::showFeedSegue, u"FrontNavigationController"_s,
                       Storyboard::kind<PVRevealViewControllerSeguePushController>());

    main.registerScreen<FrontNavigationController>(u"FrontNavigationController"_s);
    main.registerScreen<TabNavigationController>(u"TabNavigationController"_s);
    main.registerScreen<MoreViewController>(u"MoreViewController"_s);
    main.registerScreen<LoadingViewController>(u"LoadingViewController"_s);
    main.registerScreen<PrivacyController>(u"PrivacyController"_s);
    main.registerScreen<OverviewController>(u"OverviewController"_s);
    // Registered without flags, so the overview screen is made with no per-type settings.
    ProviderScreens::main().registerProvider(u"overview"_s, u"OverviewController"_s);
}
