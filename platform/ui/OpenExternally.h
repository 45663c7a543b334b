#pragma once

#include <QUrl>

namespace platform {

class ViewController;

// Hands the address to the system (browser, mail, phone). When nothing takes it (no app for it,
// or an address the app never lets out) the presenter shows an alert saying so, rather than the
// tap doing nothing. Answers whether the address was handed over.
bool openExternally(const QUrl &url, ViewController *presenter);

// Logs that no app took the address and, when there is a presenter, shows the alert that says so
// (the address without its query, which may carry a key).
void reportNotOpened(const QUrl &url, ViewController *presenter);

} // namespace platform
