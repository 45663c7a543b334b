/*
 * Counts each authorization request, even one with an empty completion, and answers Denied through
 * runOnMain. No status is kept between requests.
 */
#include "platform/services/TrackingConsent.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

namespace platform {

namespace {
int s_requests = 0;
} // namespace

void TrackingConsent::requestAuthorization(QObject *context, std::function<void(Status)> completion)
{
    ++s_requests;
    log(QStringLiteral("Tracking: authorization requested"));
    runOnMain(context, [completion = std::move(completion)] {
        if (completion)
            completion(Status::Denied);
    });
}

int TrackingConsent::requestCount()
{
    return s_requests;
}

} // namespace platform
