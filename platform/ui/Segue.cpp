/*
 * A push segue whose source has no navigation controller deletes its destination instead of
 * pushing it.
 */
#include "platform/ui/Segue.h"

#include "platform/ui/NavigationController.h"

namespace platform {

void PushSegue::perform()
{
    NavigationController *navigation = source()->navigationController();
    if (!navigation) {
        delete destination();
        return;
    }
    navigation->pushViewController(destination(), true);
}

} // namespace platform
