#pragma once

#include <QString>

namespace platform {
class NavigationController;
} // namespace platform

// The shared link opener, for the screens that only open addresses: the app-wide delegate and
// its ads and tracking stay out of their includes.
class LinkOpener
{
public:
    // Opens an address in the in-app web page screen of navigationController, or outside the app
    // without one (only web, mail and phone addresses leave the app).
    static void openLink(const QString &url, platform::NavigationController *navigationController);
};
