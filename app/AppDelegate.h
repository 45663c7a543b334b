#pragma once

#include "platform/services/FullScreenContentDelegate.h"
#include "platform/services/InterstitialAd.h"
#include "platform/ui/Window.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace platform {
class NavigationController;
} // namespace platform

// The app-wide services every screen reaches: start-up, the interstitial policy, the tracking
// request and the shared link opener. One instance lives for the run (shared()).
class AppDelegate : public QObject, public platform::FullScreenContentDelegate
{
    Q_OBJECT

public:
    // Whether the drawer container keeps a light status bar whatever its screens prefer.
    static constexpr bool alwaysLightNavigationBar = false;

    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The instance alive now, or null (tests without one count nothing).
    static AppDelegate *shared();

    platform::Window *window() const { return m_window; }
    void setWindow(platform::Window *window) { m_window = window; }
    qint64 interstitialCount() const { return m_interstitialCount; }
    platform::InterstitialAd *interstitialAd() const { return m_interstitialAd; }

    // The start-up sequence: wires the outside services around the drawer container (the window's
    // root screen), puts the banner container at the root and loads the first front screen.
    bool didFinishLaunching(const QVariantMap &launchOptions);
    void applicationDidBecomeActive();
    void requestTrackingPermission();

    void loadInterstitial();
    void handleInterstitialLoaded(platform::InterstitialAd *ad, const QString &error);
    void adDidFailToPresentFullScreenContent() override;
    void adWillPresentFullScreenContent() override;
    void adDidDismissFullScreenContent() override;

    // One opportunity for an interstitial: true on the 6th call and every 5th after that.
    bool shouldShowInterstitial();
    // Presents the held interstitial when one is due.
    void showInterstitialIfDue();

    // The shared link opener (LinkOpener), reached through the delegate.
    static void openLink(const QString &url, platform::NavigationController *navigationController);

private:
    QPointer<platform::Window> m_window;
    qint64 m_interstitialCount = 0;
    QPointer<platform::InterstitialAd> m_interstitialAd;
};
