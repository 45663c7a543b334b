#pragma once

#include "app/PlaceholderScreen.h"

// The shop grid of a tab. Shows its title until the screen is built.
class WooCommerceViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;
};
