#pragma once

#include "platform/ui/ViewController.h"

// What the front screen shows while the configuration loads: a spinner on white.
class LoadingViewController : public platform::ViewController
{
    Q_OBJECT

public:
    using platform::ViewController::ViewController;

protected:
    void loadView() override;
};
