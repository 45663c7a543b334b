#pragma once

#include <QUrl>

namespace platform {

class ViewController;

// Hands the address to the system (browser, mail, phone). When nothing takes it (no app for it,
// or an address the app never lets out) the presenter shows an alert saying so, rather than the
// tap doing nothing. Answers whether the address was handed over.
bool openExternally(const QUrl &url, ViewController *presenter);

} // namespace platform
