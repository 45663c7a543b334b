#pragma once

#include <QString>
#include <optional>

namespace platform {
class ViewController;
}

// Tabs made for the retired JSON API name a web address that is not a WordPress REST address
// ("http" without "wp-json/wp/v2/"). For such a first argument the screen presents the "Outdated
// API" alert (one "ok" action, no handler) and answers true: it must then load nothing.
bool presentOutdatedApiAlertIfNeeded(platform::ViewController *screen, const std::optional<QString> &firstArgument);
