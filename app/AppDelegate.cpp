/*
 * Runs the app's start-up and holds its app-wide ad, tracking and link services. The constructor
 * makes the new instance the one shared() returns and asks for tracking permission each time the
 * application becomes active. didFinishLaunching needs setWindow first: it wires maps, video
 * defaults, the ads wrapper and the ads SDK around the drawer container at the window root, then
 * makes a banner container that hosts the drawer the new root, loads the first front screen and
 * sets up push notifications. Interstitials cycle through shouldShowInterstitial,
 * loadInterstitial, handleInterstitialLoaded and adDidDismissFullScreenContent, which loads the
 * next one.
 */
#include "app/AppDelegate.h"

#include "app/AdRequestBuilder.h"
#include "app/FrontNavigationController.h"
#include "app/LinkOpener.h"
#include "app/TabNavigationController.h"
#include "app/config/Config.h"
#include "app/drawer/PVRevealViewController.h"
#include "platform/foundation/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/AdsWrapper.h"
#include "platform/services/BannerContainer.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/MapsKey.h"
#include "platform/services/PushNotifications.h"
#include "platform/services/TrackingConsent.h"
#include "platform/services/VideoPlayerDefaults.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>

namespace {
// Set by the most recently constructed delegate and cleared only when that same delegate is
// destroyed.
AppDelegate *s_shared = nullptr;
} // namespace

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
    s_shared = this;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationDidBecomeActive();
    });
}

AppDelegate::~AppDelegate()
{
    // A delegate destroyed after a newer one was made leaves the newer one reachable.
    if (s_shared == this)
        s_shared = nullptr;
}

AppDelegate *AppDelegate::shared()
{
    return s_shared;
}

bool AppDelegate::didFinishLaunching(const QVariantMap &launchOptions)
{
    platform::MapsKey::provide(Config::mapsApiKey());
    // Players show their controls in full screen and wait for the user to start them.
    platform::VideoPlayerDefaults::setControlsMode(2);
    platform::VideoPlayerDefaults::setAutoPlay(false);

    // Without a window set before this call, or with any other root screen, the cast yields null.
    auto *reveal = qobject_cast<PVRevealViewController *>(m_window ? m_window->rootViewController() : nullptr);
    if (!reveal) {
        platform::log(QStringLiteral("The window's root screen is not the drawer container"));
        // Launch still reports success, but the ads, banner, first front screen and push set-up
        // are all skipped; only the maps key and video defaults are in place.
        return true;
    }

    platform::AdsWrapper::Configuration ads;
    ads.presenter = reveal;
    ads.environment = platform::AdsWrapper::Environment::Production;
    ads.requestBuilder = std::make_shared<AdRequestBuilder>();
    ads.consentStatusChanged = [] { platform::log(QStringLiteral("The consent status has changed")); };
    platform::AdsWrapper::configure(ads, this, [](const QString &error) {
        platform::log(error.isEmpty() ? QStringLiteral("Configure successful")
                                      : QStringLiteral("Setup error: ") + error);
    });
    platform::Ads::start(this, [](const QString &adapterStatuses) { platform::log(adapterStatuses); });

    // The banner takes the drawer as its content before it replaces the drawer as the window's
    // root, so the drawer stays on screen inside it.
    auto *banner = new platform::BannerContainer;
    banner->setAdUnitId(Config::bannerAdUnitId());
    banner->start(reveal);
    platform::Ads::setTestDeviceIdentifiers({QStringLiteral("Simulator"), QStringLiteral("YourTestDevice")});
    m_window->setRootViewController(banner);

    // The container makes its front screen with its view; the front screen's first load shows
    // the loading tab and starts the configuration load, once.
    reveal->loadViewIfNeeded();
    if (auto *front = qobject_cast<FrontNavigationController *>(reveal->frontViewController()))
        front->loadViewIfNeeded();

    // With no push app id configured, no push set-up happens and the user is never prompted.
    if (!Config::pushAppId().isEmpty()) {
        platform::PushNotifications::initialize(launchOptions, Config::pushAppId(), false);
        platform::PushNotifications::setInFocusDisplayType(2);
        platform::PushNotifications::promptForPushNotifications(this, [](bool accepted) {
            platform::log(QStringLiteral("User accepted notifications: ")
                          + (accepted ? QStringLiteral("true") : QStringLiteral("false")));
        });
    }
    return true;
}

void AppDelegate::applicationDidBecomeActive()
{
    requestTrackingPermission();
}

void AppDelegate::requestTrackingPermission()
{
    // The result of the request is not used here.
    platform::TrackingConsent::requestAuthorization(this, {});
}

void AppDelegate::loadInterstitial()
{
    platform::Ads::loadInterstitial(Config::interstitialAdUnitId(), platform::AdRequest{}, this,
                                    [this](platform::InterstitialAd *ad, const QString &error) {
                                        handleInterstitialLoaded(ad, error);
                                    });
}

void AppDelegate::handleInterstitialLoaded(platform::InterstitialAd *ad, const QString &error)
{
    if (!error.isEmpty()) {
        platform::log(QStringLiteral("Failed to load interstitial ad with error: ") + error);
        return;
    }
    // A replaced ad is deleted only when it is a different object that is not on screen. A
    // presented one is left alone, and the QPointer drops any ad once it is deleted.
    if (m_interstitialAd && m_interstitialAd != ad && !m_interstitialAd->isPresented())
        m_interstitialAd->deleteLater();
    m_interstitialAd = ad;
    // The delegate callbacks below are what start the reload after the ad is dismissed.
    if (ad)
        ad->setFullScreenContentDelegate(this);
}

void AppDelegate::adDidFailToPresentFullScreenContent()
{
    platform::log(QStringLiteral("Ad did fail to present full screen content."));
}

void AppDelegate::adWillPresentFullScreenContent()
{
    platform::log(QStringLiteral("Ad will present full screen content."));
}

void AppDelegate::adDidDismissFullScreenContent()
{
    platform::log(QStringLiteral("Ad did dismiss full screen content."));
    // Loads the next ad at once, so the next opportunity that is due has one ready.
    loadInterstitial();
}

bool AppDelegate::shouldShowInterstitial()
{
    // Without an ad unit id, nothing is counted and nothing is loaded.
    if (Config::interstitialAdUnitId().isEmpty())
        return false;
    // Every check without an ad starts a load, also while one is under way.
    if (!m_interstitialAd)
        loadInterstitial();
    // Trace from 0: calls 1 to 5 see 0 to 4 and return false, leaving 5. Call 6 sees 5, resets to
    // 0 and increments to 1, returning true. Calls 7 to 10 see 1 to 4, and call 11 sees 5 again.
    const qint64 old = m_interstitialCount;
    if (old == 5)
        m_interstitialCount = 0;
    ++m_interstitialCount;
    return old == 5;
}

void AppDelegate::showInterstitialIfDue()
{
    // A due opportunity with no ad loaded yet is lost: the counter has already restarted.
    if (shouldShowInterstitial() && m_interstitialAd)
        m_interstitialAd->present(m_window ? m_window->rootViewController() : nullptr);
}

void AppDelegate::openLink(const QString &url, platform::NavigationController *navigationController)
{
    LinkOpener::openLink(url, navigationController);
}
