#pragma once

#include <QUrl>
#include <functional>

namespace platform {

// Hands an address to the system (browser, mail, phone). Only addresses that
// UrlPolicy::canOpenExternally accepts leave the app, and only in UrlPolicy::externalForm (a mail
// address keeps no header field but its recipients, subject and body).
class ExternalOpener
{
public:
    // Answers whether the address was handed over: false for an address the policy refuses and
    // when the system has no app for it (no browser or mail program).
    static bool open(const QUrl &url);

    // Replaces the system hand-off; tests record instead. The handler answers as the system
    // would. An empty handler restores the system.
    using Handler = std::function<bool(const QUrl &url)>;
    static void setHandler(Handler handler);
    static bool hasHandler();

private:
    // Hands over without the policy check: only for addresses the app built itself.
    static bool handOver(const QUrl &url);
    friend class MapsApp;
};

} // namespace platform
