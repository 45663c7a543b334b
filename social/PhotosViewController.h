#pragma once

#include "app/PlaceholderScreen.h"

// The photo grid of a tab: a Tumblr, Flickr or WordPress source. Shows its title until the screen is built.
class PhotosViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;

    bool isTumblr = false;    // a Tumblr source (tested first)
    bool isWordpress = false; // images from WordPress posts; neither flag: Flickr
};
