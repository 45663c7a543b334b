/*
 * Keeps the ad settings and the count of interstitial loads in one function-local static, and
 * hands every start and load answer to runOnMain with the caller's context instead of calling it
 * here. A failure text set by setLoadFailure decides the outcome of each load made after it.
 */
#include "platform/services/Ads.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/services/InterstitialAd.h"

namespace platform {

namespace {
// Shared by every static member of Ads; loads only grows, and testDevices is replaced whole on
// each set.
struct AdsState
{
    QStringList testDevices;
    QString loadFailure;
    int loads = 0;
};

// Built on the first call, so it already exists whichever static member is used first.
AdsState &state()
{
    static AdsState adsState;
    return adsState;
}
} // namespace

void Ads::start(QObject *context, std::function<void(const QString &)> completion)
{
    runOnMain(context, [completion = std::move(completion)] {
        if (completion)
            completion(QStringLiteral("Ads adapter statuses: local stand-in: ready"));
    });
}

void Ads::setTestDeviceIdentifiers(const QStringList &identifiers)
{
    state().testDevices = identifiers;
    log(QStringLiteral("Ads: test devices ") + identifiers.join(QStringLiteral(", ")));
}

QStringList Ads::testDeviceIdentifiers()
{
    return state().testDevices;
}

void Ads::loadInterstitial(const QString &adUnitId, const AdRequest &request, QObject *context,
                           LoadCompletion completion)
{
    Q_UNUSED(adUnitId)
    Q_UNUSED(request)
    ++state().loads;
    // Copied when the load is made, so a setLoadFailure that comes before the answer runs does not
    // change this load's outcome.
    const QString failure = state().loadFailure;
    runOnMain(context, [context, failure, completion = std::move(completion)] {
        if (!completion)
            return;
        // An empty failure text means success, and the new ad takes context as its QObject parent.
        if (failure.isEmpty())
            completion(new InterstitialAd(context), QString());
        else
            completion(nullptr, failure);
    });
}

int Ads::interstitialLoadCount()
{
    return state().loads;
}

void Ads::setLoadFailure(const QString &error)
{
    state().loadFailure = error;
}

} // namespace platform
