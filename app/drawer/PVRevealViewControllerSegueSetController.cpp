/*
 * Maps the segue's identifier to the container slot it replaces and hands the destination to the
 * container. An unknown identifier, or a source that is not the container, deletes the destination
 * instead.
 */
#include "app/drawer/PVRevealViewControllerSegueSetController.h"

#include "app/drawer/PVRevealViewController.h"

void PVRevealViewControllerSegueSetController::perform()
{
    auto *container = qobject_cast<PVRevealViewController *>(source());
    std::optional<ChildOperation> operation;
    if (identifier() == QLatin1String("pv_front"))
        operation = ChildOperation::replaceFront;
    else if (identifier() == QLatin1String("pv_rear"))
        operation = ChildOperation::replaceRear;
    else if (identifier() == QLatin1String("pv_right"))
        operation = ChildOperation::replaceRight;
    if (!container || !operation) {
        // Nobody takes the screen the storyboard made for it.
        delete destination();
        return;
    }
    container->_performTransitionOperation(*operation, destination(), false);
}
