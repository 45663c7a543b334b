#pragma once

#include <QUrl>
#include <functional>

namespace platform {

// Hands an address to the system (browser, mail, phone). Only addresses that
// UrlPolicy::canOpenExternally accepts leave the app.
class ExternalOpener
{
public:
    // Answers whether the address was handed over.
    static bool open(const QUrl &url);

    // Replaces the system hand-off; tests record instead. An empty handler restores the system.
    using Handler = std::function<void(const QUrl &url)>;
    static void setHandler(Handler handler);
};

} // namespace platform
