/*
 * Makes the app's web engine profiles and keeps the shared one in a function-local static pointer,
 * which only shared() sets, on its first call. create first adds a flag to the engine's
 * environment and then makes a profile with an in-memory cache, no persistent cookies and
 * restricted settings. isCreated and clearHttpCache only read that pointer, so they reflect the
 * shared profile alone and never make one.
 */
#include "platform/web/WebProfile.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace platform {
namespace {
QWebEngineProfile *&instance()
{
    // The pointer is not an owner; the application object is the profile's parent.
    static QWebEngineProfile *profile = nullptr;
    return profile;
}

// Pinch zoom stays off in every page: the engine reads its flags once, when it starts.
void disablePinchZoom()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // For example, "--foo" becomes "--foo --disable-pinch", and flags that already hold the switch
    // are left as they are.
    if (flags.contains("--disable-pinch"))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--disable-pinch");
}
} // namespace

QWebEngineProfile *WebProfile::shared()
{
    QWebEngineProfile *&profile = instance();
    // A profile parented to the application object is deleted with it.
    if (!profile)
        profile = create(QCoreApplication::instance());
    return profile;
}

QWebEngineProfile *WebProfile::create(QObject *owner)
{
    disablePinchZoom();
    // The flag is set before the profile exists, because the engine may start with this profile.
    auto *profile = new QWebEngineProfile(owner);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings *settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // Mail and phone links reach the navigation policy, which alone hands them to the system.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    return profile;
}

bool WebProfile::isCreated()
{
    return instance() != nullptr;
}

void WebProfile::clearHttpCache()
{
    if (QWebEngineProfile *profile = instance())
        profile->clearHttpCache();
}

} // namespace platform
