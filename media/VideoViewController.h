#pragma once

#include "app/PlaceholderScreen.h"

// The video list of a tab: a YouTube, Vimeo or WordPress source. Shows its title until the screen is built.
class VideoViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;

    bool isWordpress = false; // videos from WordPress posts
    bool isVimeo = false;     // a Vimeo source; neither flag: YouTube
};
