#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Stand-in for the system's tracking permission: every request is counted and answered "denied"
// in a later turn of the main loop.
class TrackingConsent
{
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };

    static void requestAuthorization(QObject *context, std::function<void(Status status)> completion);
    static int requestCount();
};

} // namespace platform
