#pragma once

class QWebEngineProfile;

namespace platform {

// The app's single web profile: off the record (nothing written to disk), JavaScript on, no file
// access from pages, no windows opened by pages, no built-in error pages. The web engine starts
// when the profile is first asked for, so nothing of it runs before the first web screen shows.
class WebProfile
{
public:
    static QWebEngineProfile *shared();
    static bool isCreated();

    // Drops the cached responses; does not start the engine when it is not running.
    static void clearHttpCache();
};

} // namespace platform
