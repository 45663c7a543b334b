#pragma once

#include "app/PlaceholderScreen.h"

// The social feed of a tab; provider picks the back end. Shows its title until the screen is built.
class SocialViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;

    // 1 Facebook, 2 Instagram, 3 Pinterest, 4 Twitter.
    std::optional<int> provider;
};
