/*
 * Checks for a navigation stack before building the screen, so no screen is made when there is
 * nowhere to push it, and a null screen from the factory is skipped.
 */
#include "app/PushScreenForTab.h"

#include "app/FrontNavigationController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

void pushScreenForTab(platform::ViewController *source, const Tab &tab)
{
    platform::NavigationController *navigation = source->navigationController();
    if (!navigation)
        return;
    if (platform::ViewController *screen =
            FrontNavigationController::viewControllerForTab(tab, platform::Storyboard::main()))
        navigation->pushViewController(screen, true);
}
