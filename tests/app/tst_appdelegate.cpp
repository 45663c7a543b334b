/*
 * Tests app start-up and AppDelegate: the order of the service setup lines in the log, a start-up
 * alert that still answers keys after the privacy screen is dismissed, the pacing of interstitial
 * ads, tracking consent requests, and how links are opened. Each case sets its own settings
 * through a ScopedConfig that lasts for that case. init resets the menu sections, push
 * notifications and the ad load failure, so no case sees state left by another. Log lines are
 * captured by LogCapture, alerts by AlertRecorder and outside opens by ExternalOpenerRecorder.
 */
#include "AlertRecorder.h"
#include "ExternalOpenerRecorder.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/AppDelegate.h"
#include "app/FrontNavigationController.h"
#include "app/PrivacyController.h"
#include "app/TabNavigationController.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/startup/AppLaunch.h"
#include "app/startup/MainStoryboard.h"
#include "articles/web/WebViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Ads.h"
#include "platform/services/BannerContainer.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/PushNotifications.h"
#include "platform/services/TrackingConsent.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

using platform::ViewController;

namespace {

// Returns a ScopedConfig that changes only the interstitial unit; an empty unit is how
// withoutAdUnitNothingLoadsOrCounts turns ads off.
ScopedConfig interstitialUnit(const QString &unit)
{
    return ScopedConfig([unit](Config::Settings &settings) { settings.interstitialAdUnitId = unit; });
}

} // namespace

class AppDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMainStoryboard(); }
    void init()
    {
        // With the sections reset, a launch reads them from the packaged configuration, which is
        // where the front's three tabs come from.
        configSections().reset();
        platform::PushNotifications::reset();
        // An empty failure lets ad loads succeed; dueTurnWithoutAdIsLost sets a real one.
        platform::Ads::setLoadFailure({});
    }

    void startUpWiresServicesInOrder_data()
    {
        QTest::addColumn<QString>("pushAppId");
        QTest::addColumn<QStringList>("pushLines");
        // With no push app id no push lines are logged and push stays uninitialized.
        QTest::newRow("no push") << "" << QStringList{};
        QTest::newRow("push") << "app-id"
                              << QStringList{"Push: initialized, automatic prompt off", "Push: in-focus display type 2",
                                             "Push: asking for permission"};
    }

    void startUpWiresServicesInOrder()
    {
        QFETCH(QString, pushAppId);
        QFETCH(QStringList, pushLines);
        ScopedConfig config([&](Config::Settings &settings) {
            settings.pushAppId = pushAppId;
            // Clearing the maps key is what makes "Maps: no API key provided" the first expected
            // line.
            settings.mapsApiKey.clear();
            settings.privacyPolicyUrl.clear();
        });
        LogCapture log;
        AppLaunch launch;
        // Taken before start and compared later with the banner's content, which shows start wraps
        // this same reveal controller instead of making another.
        PVRevealViewController *reveal = launch.revealViewController();
        QVERIFY(launch.start());

        const QStringList expected =
            QStringList{"Maps: no API key provided",
                        "Video player: controls mode 2",
                        "Video player: autoplay off",
                        "Ads wrapper: local test ads, no ad service (asked for production); consent form not required",
                        "Banner: started",
                        "Ads: test devices Simulator, YourTestDevice"}
            + pushLines;
        // An exact comparison: any extra, missing or reordered line fails, and the push lines come
        // last.
        QCOMPARE(log.lines(), expected);
        QCOMPARE(platform::PushNotifications::isInitialized(), !pushAppId.isEmpty());

        auto *banner = qobject_cast<platform::BannerContainer *>(launch.window().rootViewController());
        QVERIFY(banner);
        QCOMPARE(banner->contentViewController(), reveal);
        auto *front = qobject_cast<FrontNavigationController *>(reveal->frontViewController());
        QVERIFY(front);
        QCOMPARE(front->viewControllers().size(), 3); // the packaged configuration's first entry

        // "Configure successful" arrives later, so it is awaited, and then only its position
        // before the adapter status line is checked.
        QTRY_VERIFY(log.contains(QStringLiteral("Configure successful")));
        QVERIFY(log.lines().indexOf(QStringLiteral("Configure successful"))
                < log.lines().indexOf(QStringLiteral("Ads adapter statuses: local stand-in: ready")));
        // The notification answer is logged only when push was configured.
        QCOMPARE(log.contains(QStringLiteral("User accepted notifications: false")), !pushAppId.isEmpty());
    }

    // A new user's first start without a connection: the privacy screen and the first list's alert
    // come up together. Once the user has agreed, the alert answers the keyboard as every alert
    // does, although the agree button took the keyboard from it.
    void startUpAlertAnswersReturnAndEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void startUpAlertAnswersReturnAndEscape()
    {
        QFETCH(int, key);
        FixtureServer server;
        server.routeFile(QStringLiteral("/config.json"), QStringLiteral("app/config.json"));
        // The feed answers 502 with HTML, so the first list fails to load and raises the alert.
        server.route(QStringLiteral("/feed.xml"), "<html>Bad gateway</html>", 502, "text/html");
        ScopedConfig config([&server](Config::Settings &settings) {
            settings.configUrl = server.url(QStringLiteral("/config.json")).toString();
            settings.privacyPolicyUrl = server.url(QStringLiteral("/privacy.html")).toString();
        });
        // Removing the agreed flag makes this a new user's start, so the privacy screen is
        // presented.
        platform::UserDefaults::remove(PrivacyController::hasAgreedKey);
        AlertRecorder alerts;
        AppLaunch launch;
        launch.start();
        QVERIFY(QTest::qWaitForWindowActive(&launch.window(), TestWait::limitMs));
        QTRY_COMPARE(alerts.count(), 1);
        const QPointer<platform::AlertController> alert = alerts.last();
        ViewController *front = launch.revealViewController()->frontViewController();
        QTRY_VERIFY(qobject_cast<PrivacyController *>(front->presentedViewController()));

        QPushButton *agree = nullptr;
        // The agree button is found by its localized caption; the last match wins.
        for (QPushButton *button : front->presentedViewController()->view()->findChildren<QPushButton *>()) {
            if (button->text() == platform::Strings::localized(QStringLiteral("privacy_agree")))
                agree = button;
        }
        QVERIFY(agree);
        QTest::mouseClick(agree, Qt::LeftButton);
        // Agreeing dismisses the privacy screen, but the alert must stay on screen.
        QVERIFY(!front->presentedViewController());
        QVERIFY(alert && alert->view()->isVisible());

        // The key goes to the window rather than to the alert, since the agree button had the
        // keyboard; the alert must still take it.
        QTest::keyClick(launch.window().windowHandle(), Qt::Key(key));
        // A deleted alert leaves the QPointer null, which counts as dismissed too.
        QVERIFY(!alert || !alert->view()->isVisible());
        // The key must not lead to a second alert.
        QCOMPARE(alerts.count(), 1);
    }

    void twelveChecksWithAnAdHeld()
    {
        ScopedConfig config = interstitialUnit(QStringLiteral("unit"));
        AppDelegate app;
        app.loadInterstitial();
        QTRY_VERIFY(app.interstitialAd());
        const int loads = platform::Ads::interstitialLoadCount();
        QList<int> due;
        // With an ad held, only checks 6 and 11 are due: the first due turn comes at the sixth
        // check and the next one five checks later.
        for (int check = 1; check <= 12; ++check) {
            if (app.shouldShowInterstitial())
                due.append(check);
        }
        QCOMPARE(due, (QList<int>{6, 11}));
        // Checks alone start no loads while an ad is held.
        QCOMPARE(platform::Ads::interstitialLoadCount(), loads);
    }

    void withoutAdUnitNothingLoadsOrCounts()
    {
        ScopedConfig config = interstitialUnit(QString());
        AppDelegate app;
        const int loads = platform::Ads::interstitialLoadCount();
        for (int check = 0; check < 7; ++check)
            QVERIFY(!app.shouldShowInterstitial());
        // With no unit, no check is ever due and the count never moves.
        QCOMPARE(app.interstitialCount(), 0);
        QCOMPARE(platform::Ads::interstitialLoadCount(), loads);
    }

    void dueTurnWithoutAdIsLost()
    {
        ScopedConfig config = interstitialUnit(QStringLiteral("unit"));
        LogCapture log;
        // Every interstitial load from here on fails with "No fill".
        platform::Ads::setLoadFailure(QStringLiteral("No fill"));
        AppDelegate app;
        for (int check = 0; check < 5; ++check)
            app.showInterstitialIfDue();
        QTRY_VERIFY(log.contains(QStringLiteral("Failed to load interstitial ad with error: No fill")));
        app.showInterstitialIfDue(); // the sixth: due, but nothing to show
        QVERIFY(!app.interstitialAd());
        QCOMPARE(app.interstitialCount(), 1);
    }

    void shownAdIsClosedByTheUserAndReloads()
    {
        ScopedConfig config = interstitialUnit(QStringLiteral("unit"));
        LogCapture log;
        platform::Window window;
        // The ad needs a shown window with a root controller to present over; setWindow hands it
        // to the delegate.
        window.setRootViewController(new ViewController);
        window.resize(390, 844);
        window.show();
        AppDelegate app;
        app.setWindow(&window);
        app.loadInterstitial();
        QTRY_VERIFY(app.interstitialAd());
        // Six calls reach the first due turn, as in twelveChecksWithAnAdHeld.
        for (int check = 0; check < 6; ++check)
            app.showInterstitialIfDue();
        platform::InterstitialAd *ad = app.interstitialAd();
        QVERIFY(ad->isPresented());
        QVERIFY(log.contains(QStringLiteral("Ad will present full screen content.")));
        const int loads = platform::Ads::interstitialLoadCount();
        ad->close();
        QVERIFY(log.contains(QStringLiteral("Ad did dismiss full screen content.")));
        // Closing the ad starts exactly one new load.
        QCOMPARE(platform::Ads::interstitialLoadCount(), loads + 1);
    }

    void trackingIsAskedOnEveryActivation()
    {
        AppDelegate app;
        const int before = platform::TrackingConsent::requestCount();
        for (int i = 0; i < 3; ++i)
            app.applicationDidBecomeActive();
        // Each activation makes its own request, so three activations give three.
        QCOMPARE(platform::TrackingConsent::requestCount(), before + 3);
    }

    void openLinkPushesTheWebScreen()
    {
        TabNavigationController tab;
        tab.setViewControllers({new ViewController});
        // Transparency is turned on first, so the check below shows that pushing the link leaves
        // the tab with no gradient view.
        tab.turnTransparencyOn(true, false);
        AppDelegate::openLink(QStringLiteral("https://example.com/a"), &tab);
        auto *web = qobject_cast<WebViewController *>(tab.topViewController());
        QVERIFY(web);
        QCOMPARE(web->params, QStringList{QStringLiteral("https://example.com/a")});
        QVERIFY(!tab.getGradientView());

        // A plain navigation controller gets the web screen pushed too.
        platform::NavigationController plain(new ViewController);
        AppDelegate::openLink(QStringLiteral("https://example.com/b"), &plain);
        QVERIFY(qobject_cast<WebViewController *>(plain.topViewController()));
    }

    void openLinkWithoutNavigationOpensOutside_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        // Only web and mail addresses open outside; script, file, malformed and empty addresses
        // open nothing.
        QTest::newRow("web") << "https://example.com/" << true;
        QTest::newRow("mail") << "mailto:team@example.com" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("not an address") << "http://exa mple.com/%%" << false;
        QTest::newRow("none") << "" << false;
    }

    void openLinkWithoutNavigationOpensOutside()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        ExternalOpenerRecorder recorder;
        // With no navigation controller the link goes to the external opener, if it opens at all.
        AppDelegate::openLink(address, nullptr);
        QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    }
};

APP_TEST_MAIN(AppDelegateTest)
#include "tst_appdelegate.moc"
