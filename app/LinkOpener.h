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
    // The one rule for the links a user taps in an article or chooses on a screen: a web address
    // opens in the in-app web page screen of navigationController (outside the app without one);
    // a mail or phone address goes to the system, and when nothing takes it an alert over
    // navigationController says so; any other address (script, file, data) opens nowhere.
    static void openLink(const QString &url, platform::NavigationController *navigationController);
};
