#pragma once

class QObject;
class QWebEngineProfile;

namespace platform {

// The app's web profiles: off the record (nothing written to disk), JavaScript on, no file access
// from pages, no windows opened by pages, no built-in error pages. Most pages share one profile; a
// screen that must keep its cookies to itself makes its own. The web engine starts when the first
// profile is made, so nothing of it runs before the first web screen shows.
class WebProfile
{
public:
    static QWebEngineProfile *shared();
    // A profile of its own, with its own cookie store and cache, owned by owner. Without an owner,
    // the WebView it is given to takes it.
    static QWebEngineProfile *create(QObject *owner = nullptr);
    static bool isCreated();

    // Drops the cached responses; does not start the engine when it is not running.
    static void clearHttpCache();
};

} // namespace platform
