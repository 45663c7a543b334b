/*
 * Records only whether initialize has run, until reset clears it, and logs the other settings; the
 * launch options and the app id are ignored. The permission prompt is answered false through
 * runOnMain without asking anyone.
 */
#include "platform/services/PushNotifications.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

namespace platform {

namespace {
bool s_initialized = false;
} // namespace

void PushNotifications::initialize(const QVariantMap &launchOptions, const QString &appId, bool autoPrompt)
{
    Q_UNUSED(launchOptions)
    Q_UNUSED(appId)
    s_initialized = true;
    log(QStringLiteral("Push: initialized, automatic prompt %1")
            .arg(autoPrompt ? QStringLiteral("on") : QStringLiteral("off")));
}

bool PushNotifications::isInitialized()
{
    return s_initialized;
}

void PushNotifications::setInFocusDisplayType(int type)
{
    log(QStringLiteral("Push: in-focus display type %1").arg(type));
}

void PushNotifications::promptForPushNotifications(QObject *context, std::function<void(bool)> answer)
{
    log(QStringLiteral("Push: asking for permission"));
    runOnMain(context, [answer = std::move(answer)] {
        if (answer)
            answer(false);
    });
}

// Makes isInitialized false until the next initialize.
void PushNotifications::reset()
{
    s_initialized = false;
}

} // namespace platform
