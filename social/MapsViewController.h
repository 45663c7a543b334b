#pragma once

#include "app/PlaceholderScreen.h"

// The map screen of a tab. Shows its title until the screen is built.
class MapsViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;
};
