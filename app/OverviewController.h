#pragma once

#include "app/PlaceholderScreen.h"

// The overview grid of a tab. Shows its title until the screen is built.
class OverviewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;
};
