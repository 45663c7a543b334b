#pragma once

#include "app/PlaceholderScreen.h"

// The internet radio screen of a tab. Shows its title until the screen is built.
class RadioViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;
};
