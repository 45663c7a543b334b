#pragma once

#include "platform/ui/Segue.h"

// Installs its destination in the drawer container's slot that its identifier names ("pv_rear",
// "pv_front", "pv_right"), at once and without animation. Its source must be the container.
class PVRevealViewControllerSegueSetController : public platform::Segue
{
public:
    using Segue::Segue;
    void perform() override;
};
