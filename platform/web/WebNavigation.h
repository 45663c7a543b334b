#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

namespace platform {

// One navigation the page is about to make, as the navigation policy sees it.
struct NavigationAction
{
    enum class Type { LinkActivated, Other };
    QUrl url;
    Type type = Type::Other;
    bool isMainFrame = true;
};

// Why a page failed to load before it was shown. The connectivity codes follow the phone
// platform's own numbering, which the app's screens test for.
struct WebLoadError
{
    enum Code : int { NotConnectedToInternet = -1009, NetworkConnectionLost = -1005, Other = 1 };
    int code = Other;
    QString description;
    // The address whose load failed: what trying again asks for.
    QUrl url;

    // The code for one of the engine's network error numbers.
    static int codeForEngineError(int engineError);
};

} // namespace platform

Q_DECLARE_METATYPE(platform::NavigationAction)
Q_DECLARE_METATYPE(platform::WebLoadError)
