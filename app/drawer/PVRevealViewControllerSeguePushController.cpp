/*
 * Performs the push segue: pushes the destination onto the source's drawer animated, or deletes it
 * when no drawer exists.
 */
#include "app/drawer/PVRevealViewControllerSeguePushController.h"

#include "app/drawer/PVRevealViewController.h"

void PVRevealViewControllerSeguePushController::perform()
{
    PVRevealViewController *container = revealViewController(source());
    if (!container) {
        delete destination();
        return;
    }
    container->pushFrontViewController(destination(), true);
}
