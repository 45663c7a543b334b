#pragma once

#include "app/PlaceholderScreen.h"

// The audio list of a tab: a SoundCloud or WordPress source. Shows its title until the screen is built.
class AudioViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;

    bool isWordpress = false; // tracks from WordPress posts; otherwise SoundCloud
};
