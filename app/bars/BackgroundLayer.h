#pragma once

#include "platform/ui/GradientLayer.h"

// The drawer's background: the app's deep colour at the top edge running into its bright colour
// at the bottom edge.
class BackgroundLayer
{
public:
    static platform::GradientLayer colorGradient();
};
