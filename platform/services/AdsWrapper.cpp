/*
 * Keeps the request builder of the last configuration in a function-local static, so every later
 * makeRequest uses it. Configuring only logs what was asked and answers through runOnMain with an
 * empty error.
 */
#include "platform/services/AdsWrapper.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

using namespace Qt::StringLiterals;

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
    // Replaces any earlier builder, even with a null one, which sends makeRequest back to the
    // default request.
    configuredBuilder() = configuration.requestBuilder;
    // Whatever environment is asked for, only the local test ads show: the line says so.
    const QString environment = configuration.environment == Environment::Production ? u"production"_s
                                                                                     : u"development"_s;
    log(u"Ads wrapper: local test ads, no ad service (asked for %1); consent form not required"_s.arg(environment));
    runOnMain(context, [completion = std::move(completion)] {
        if (completion)
            completion(QString());
    });
}

AdRequest AdsWrapper::makeRequest()
{
    // With no builder this gives an AdRequest with no keywords.
    return configuredBuilder() ? configuredBuilder()->build() : AdRequest{};
}

} // namespace platform
