#include "platform/services/AdsWrapper.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

namespace platform {

namespace {
std::shared_ptr<AdRequestBuilding> &configuredBuilder()
{
    static std::shared_ptr<AdRequestBuilding> builder;
    return builder;
}
} // namespace

void AdsWrapper::configure(const Configuration &configuration, QObject *context,
                           std::function<void(const QString &)> completion)
{
    configuredBuilder() = configuration.requestBuilder;
    log(configuration.environment == Environment::Production
            ? QStringLiteral("Ads wrapper: configuring for production; consent form not required")
            : QStringLiteral("Ads wrapper: configuring for development; consent form not required"));
    runOnMain(context, [completion = std::move(completion)] {
        if (completion)
            completion(QString());
    });
}

AdRequest AdsWrapper::makeRequest()
{
    return configuredBuilder() ? configuredBuilder()->build() : AdRequest{};
}

} // namespace platform
