#include "platform/ui/TabBarController.h"

namespace platform {

TabBarController::TabBarController(QObject *parent)
    : ViewController(parent)
{
}

} // namespace platform
