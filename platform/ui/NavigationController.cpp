#include "platform/ui/NavigationController.h"

namespace platform {

NavigationController::NavigationController(ViewController *root, QObject *parent)
    : ViewController(parent)
{
    if (root)
        pushViewController(root, false);
}

void NavigationController::pushViewController(ViewController *screen, bool animated)
{
    Q_UNUSED(animated)
    addChildViewController(screen);
}

ViewController *NavigationController::popViewController(bool animated)
{
    Q_UNUSED(animated)
    const auto stack = childViewControllers();
    if (stack.size() < 2)
        return nullptr;
    ViewController *top = stack.last();
    top->removeFromParentViewController();
    return top;
}

QList<ViewController *> NavigationController::viewControllers() const
{
    return childViewControllers();
}

ViewController *NavigationController::topViewController() const
{
    const auto stack = childViewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

} // namespace platform
