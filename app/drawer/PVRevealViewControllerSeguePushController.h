#pragma once

#include "platform/ui/Segue.h"

// Pushes its destination as the new front screen of the drawer container around its source.
class PVRevealViewControllerSeguePushController : public platform::Segue
{
public:
    using Segue::Segue;
    void perform() override;
};
