#pragma once

#include "platform/services/AdRequest.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace platform {

class ViewController;

// Stand-in for the ads wrapper, which gathers the user's ad consent through its consent form
// and then builds the ad requests. Here the consent form is never needed, so configuring
// succeeds in a later turn of the main loop without showing anything.
class AdsWrapper
{
public:
    enum class Environment { Development, Production };

    struct Configuration
    {
        QPointer<ViewController> presenter;
        Environment environment = Environment::Production;
        std::shared_ptr<AdRequestBuilding> requestBuilder;
        std::function<void()> consentStatusChanged;
    };

    // completion receives an empty text on success, else the error.
    static void configure(const Configuration &configuration, QObject *context,
                          std::function<void(const QString &error)> completion);
    // A request from the configured builder; a default one before configuration.
    static AdRequest makeRequest();
};

} // namespace platform
