#pragma once

#include "app/PlaceholderScreen.h"

// The live stream screen of a tab. Shows its title until the screen is built.
class TvViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;
};
