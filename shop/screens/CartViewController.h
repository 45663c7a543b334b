#pragma once

#include "app/PlaceholderScreen.h"

// The cart's lines and checkout. Shows its title until the screen is built.
class CartViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;
};
