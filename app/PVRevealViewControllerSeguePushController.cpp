/*
 * Performs the push segue: the destination becomes the front screen of the source's reveal
 * container, animated, or is deleted when the source has no container.
 */
#include "app/PVRevealViewControllerSeguePushController.h"

#include "app/PVRevealViewController.h"

void PVRevealViewControllerSeguePushController::perform()
{
    PVRevealViewController *container = revealViewController(source());
    if (!container) {
        delete destination();
        return;
    }
    container->pushFrontViewController(destination(), true);
}
