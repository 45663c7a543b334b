#pragma once

#include "platform/ui/ViewController.h"

namespace platform {

// Screens side by side under a bar of tabs.
class TabBarController : public ViewController
{
    Q_OBJECT

public:
    explicit TabBarController(QObject *parent = nullptr);
};

} // namespace platform
