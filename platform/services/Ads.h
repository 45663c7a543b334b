#pragma once

#include "platform/services/AdRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

class InterstitialAd;

// Stand-in for the ads package: it starts, takes test device identifiers and loads interstitials
// without reaching any ad service. Answers arrive in a later turn of the main loop, like the
// real package's, and are dropped when their context is gone.
class Ads
{
public:
    static void start(QObject *context, std::function<void(const QString &adapterStatuses)> completion);
    static void setTestDeviceIdentifiers(const QStringList &identifiers);
    static QStringList testDeviceIdentifiers();

    // The loaded ad is a child of context. On failure the ad is null and error says why.
    using LoadCompletion = std::function<void(InterstitialAd *ad, const QString &error)>;
    static void loadInterstitial(const QString &adUnitId, const AdRequest &request, QObject *context,
                                 LoadCompletion completion);
    static int interstitialLoadCount();

    // Makes the following loads fail with this error; an empty text lets them succeed again.
    static void setLoadFailure(const QString &error);
};

} // namespace platform
