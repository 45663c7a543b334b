#pragma once

#include "platform/ui/ViewController.h"

namespace platform {

// A stack of screens under a navigation bar. Push and pop are virtual so that the app can count
// them; the back button goes through popViewController.
class NavigationController : public ViewController
{
    Q_OBJECT

public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);

    virtual void pushViewController(ViewController *screen, bool animated);
    virtual ViewController *popViewController(bool animated);
    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
};

} // namespace platform
