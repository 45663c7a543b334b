#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace platform {

// Stand-in for the push package. It records its set-up and answers the permission prompt with
// "not accepted" in a later turn of the main loop: no push service is reached.
class PushNotifications
{
public:
    static void initialize(const QVariantMap &launchOptions, const QString &appId, bool autoPrompt);
    static bool isInitialized();
    // How a notification that arrives while the app is in front shows: 0 none, 1 alert, 2 banner.
    static void setInFocusDisplayType(int type);
    static void promptForPushNotifications(QObject *context, std::function<void(bool accepted)> answer);
    static void reset();
};

} // namespace platform
