/*
 * Tests FrontNavigationController, which turns the selected item of the configuration's sections
 * into tabs. It shows a loading tab while the configuration loads and an alert when loading fails.
 * Each test gets its sections in one of two ways: it serves the configuration from a FixtureServer
 * through ScopedConfig, or it writes configSections() directly. It then loads or shows the
 * controller and checks its tabs, tab bar, alerts, privacy screen or interstitial count. init()
 * resets the sections and the configuration cache and re-routes the server before every test, so
 * no test starts from another test's loaded configuration.
 */
#include "AlertRecorder.h"
#include "ConfigurationCache.h"
#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/AppDelegate.h"
#include "app/FrontNavigationController.h"
#include "app/LoadingViewController.h"
#include "app/MoreViewController.h"
#include "app/PrivacyController.h"
#include "app/TabNavigationController.h"
#include "app/config/ConfigParser.h"
#include "app/config/ConfigSections.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/TabBar.h"

#include <QApplication>
#include <QFile>
#include <QSettings>

using platform::ViewController;

namespace {

// Builds count rss tabs titled "Tab 1" to "Tab count". Equal counts give equal lists, which the
// More-list comparison relies on.
QList<Tab> tabs(int count)
{
    QList<Tab> made;
    for (int i = 1; i <= count; ++i)
        made.append(Tab{QStringLiteral("Tab %1").arg(i), std::nullopt, QStringLiteral("rss"), QStringList{}});
    return made;
}

// Each front tab is a TabNavigationController; this returns its first screen. It returns null when
// the tab is some other controller or its stack is empty, because value(0) returns null on an
// empty list.
ViewController *rootOf(ViewController *tab)
{
    auto *navigation = qobject_cast<TabNavigationController *>(tab);
    return navigation ? navigation->viewControllers().value(0) : nullptr;
}

} // namespace

class FrontNavigationTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // Points the configuration at the fixture server and clears the privacy policy URL, so no
    // privacy screen comes up over the tabs.
    ScopedConfig webConfiguration()
    {
        return ScopedConfig([this](Config::Settings &settings) {
            settings.configUrl = server.url(QStringLiteral("/config.json")).toString();
            settings.privacyPolicyUrl.clear();
        });
    }

private Q_SLOTS:
    void initTestCase() { registerMainStoryboard(); }

    void init()
    {
        // The cached sections and the stored configuration are both cleared. Otherwise a test
        // could get its tabs without a request, and the request counts checked later would be
        // wrong.
        configSections().reset();
        removeConfigurationCache();
        server.clearLog();
        // Restores the good configuration route, since failureAlertsAndRetryLoads replaces it with
        // a 502 reply.
        server.routeFile(QStringLiteral("/config.json"), QStringLiteral("app/config.json"));
    }

    void showsLoadingTabThenFirstEntry()
    {
        ScopedConfig config = webConfiguration();
        // Holding the response keeps the controller in its loading state until release, so that
        // state can be checked.
        server.hold(QStringLiteral("/config.json"));
        FrontNavigationController front;
        front.loadViewIfNeeded();
        QCOMPARE(front.viewControllers().size(), 1);
        QVERIFY(qobject_cast<LoadingViewController *>(rootOf(front.viewControllers().first())));
        QVERIFY(front.isTabBarHidden());

        server.release(QStringLiteral("/config.json"));
        // Loading is asynchronous, so QTRY waits for the two tabs. The count of 1 afterwards shows
        // the configuration was fetched only once.
        QTRY_COMPARE(front.viewControllers().size(), 2);
        QCOMPARE(rootOf(front.viewControllers().at(0))->title(), QStringLiteral("Latest"));
        QCOMPARE(rootOf(front.viewControllers().at(1))->title(), QStringLiteral("Blog"));
        QVERIFY(!front.isTabBarHidden());
        QCOMPARE(front.tabBar()->items().at(1).title, QStringLiteral("Blog"));
        QCOMPARE(server.count(QStringLiteral("/config.json")), 1);
        QVERIFY(configSections().has_value());
    }

    void tabCountsFollowTheEntry_data()
    {
        QTest::addColumn<int>("tabCount");
        QTest::addColumn<int>("barItems");
        QTest::addColumn<bool>("barHidden");
        // One tab hides the bar, and five tabs fit on it. Six tabs still give five bar items, the
        // last being More.
        QTest::newRow("one") << 1 << 1 << true;
        QTest::newRow("five") << 5 << 5 << false;
        QTest::newRow("six") << 6 << 5 << false;
    }

    void tabCountsFollowTheEntry()
    {
        QFETCH(int, tabCount);
        QFETCH(int, barItems);
        QFETCH(bool, barHidden);
        // Writing configSections() directly skips any loading. Item 0 has one tab and item 1,
        // "Chosen", has tabCount tabs, so the bar shows the selected item's tabs, not the first
        // item's.
        configSections() = QList<Section>{
            Section{QStringLiteral(""), QList<Item>{Item{QStringLiteral("First"), std::nullopt, tabs(1)},
                                                    Item{QStringLiteral("Chosen"), std::nullopt, tabs(tabCount)}}}};
        FrontNavigationController front;
        // Section 0, item 1 selects "Chosen".
        front.selectedIndexPath = platform::IndexPath{0, 1};
        front.loadViewIfNeeded();
        QCOMPARE(front.tabBar()->items().size(), barItems);
        QCOMPARE(front.isTabBarHidden(), barHidden);
        auto *more = qobject_cast<MoreViewController *>(rootOf(front.viewControllers().last()));
        QCOMPARE(more != nullptr, tabCount > 5);
        if (more) {
            // With six tabs the bar has four tabs plus More. mid(4) of six tabs is "Tab 5" and
            // "Tab 6", the tabs left off the bar.
            QCOMPARE(more->items.value_or(QList<Tab>()), tabs(6).mid(4));
            QCOMPARE(front.tabBar()->items().last().title, QStringLiteral("More"));
        }
    }

    void entryWithoutTabsShowsAnEmptyFrontScreen()
    {
        configSections() = QList<Section>{
            Section{QStringLiteral(""), QList<Item>{Item{QStringLiteral("Empty"), std::nullopt, QList<Tab>{}}}}};
        FrontNavigationController front;
        front.selectedIndexPath = platform::IndexPath{3, 0};
        front.loadViewIfNeeded();
        // An item with no tabs must leave the front with no tabs at all, not even a loading tab.
        QVERIFY(front.viewControllers().isEmpty());
    }

    void failureAlertsAndRetryLoads()
    {
        ScopedConfig config = webConfiguration();
        // An HTML 502 reply makes the configuration load fail.
        server.route(QStringLiteral("/config.json"), "<html>Bad gateway</html>", 502, "text/html");
        AlertRecorder alerts;
        FrontNavigationController front;
        // The view is resized and shown rather than only loaded, and the alert is awaited with
        // QTRY.
        front.view()->resize(390, 700);
        front.view()->show();
        QTRY_COMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->title(), QStringLiteral("Error"));
        QCOMPARE(alerts.last()->message(),
                 QStringLiteral(
                     "We weren't able to connect to the server. Make sure you have a working internet connection."));
        // After the failure the loading tab stays in place under the alert.
        QVERIFY(qobject_cast<LoadingViewController *>(rootOf(front.viewControllers().first())));

        // The good route is restored before Retry is tapped. The request count of 2 then proves
        // Retry fetched the configuration again.
        server.routeFile(QStringLiteral("/config.json"), QStringLiteral("app/config.json"));
        QVERIFY(alerts.trigger(QStringLiteral("Retry")));
        QTRY_COMPARE(front.viewControllers().size(), 2);
        QCOMPARE(server.count(QStringLiteral("/config.json")), 2);
    }

    void packagedConfigurationFailureAlertsOverTheLoadingTab()
    {
        ScopedConfig config([](Config::Settings &settings) {
            // A configuration URL that cannot be loaded, with no privacy screen in the way.
            settings.configUrl = QStringLiteral("missing");
            settings.privacyPolicyUrl.clear();
        });
        AlertRecorder alerts;
        FrontNavigationController front;
        front.loadViewIfNeeded();
        // No QTRY here: the alert must already be up once loadViewIfNeeded returns.
        QCOMPARE(alerts.count(), 1);
        ViewController *loading = front.viewControllers().value(0);
        QVERIFY(qobject_cast<LoadingViewController *>(rootOf(loading)));
        // Widgets stack in the order of their parent's children: the alert is above the tab.
        QWidget *window = front.view()->window();
        QWidget *tabLayer = loading->view();
        // Climbs from the loading tab's view to the window's direct child that holds it. That
        // child and the alert's view are then siblings, and their order in children() is their
        // stacking order.
        while (tabLayer->parentWidget() != window)
            tabLayer = tabLayer->parentWidget();
        QVERIFY(window->children().indexOf(alerts.last()->view()) > window->children().indexOf(tabLayer));
    }

    void privacyScreenOnlyWhenDue_data()
    {
        QTest::addColumn<QString>("privacyUrl");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("shown");
        // The privacy screen comes up only when a policy URL is set and no earlier agreement is
        // stored.
        QTest::newRow("due") << "https://example.com/privacy" << false << true;
        QTest::newRow("agreed") << "https://example.com/privacy" << true << false;
        QTest::newRow("no policy") << "" << false << false;
    }

    void privacyScreenOnlyWhenDue()
    {
        QFETCH(QString, privacyUrl);
        QFETCH(bool, agreed);
        QFETCH(bool, shown);
        ScopedConfig config([&](Config::Settings &settings) { settings.privacyPolicyUrl = privacyUrl; });
        // The hasAgreed key in QSettings marks an earlier agreement. Removing it makes the screen
        // due again for this row.
        if (agreed)
            QSettings().setValue(QStringLiteral("hasAgreed"), 1);
        else
            QSettings().remove(QStringLiteral("hasAgreed"));
        FrontNavigationController front;
        front.view()->resize(390, 700);
        front.view()->show();
        // One pass of the event loop after showing gives the front a chance to present the privacy
        // screen.
        QCoreApplication::processEvents();
        QCOMPARE(qobject_cast<PrivacyController *>(front.presentedViewController()) != nullptr, shown);
    }

    void everyTabSelectionCountsOnce()
    {
        // An interstitial ad unit is set, and the AppDelegate records how many interstitials the
        // front asks for.
        ScopedConfig config([](Config::Settings &settings) { settings.interstitialAdUnitId = QStringLiteral("unit"); });
        AppDelegate app;
        configSections() = QList<Section>{
            Section{QStringLiteral(""), QList<Item>{Item{QStringLiteral("Five"), std::nullopt, tabs(5)}}}};
        FrontNavigationController front;
        front.loadViewIfNeeded();
        // Tab 2 is tapped twice and then tab 0 is selected through the API, and the count must
        // come to exactly two.
        front.tabBar()->tap(2);
        front.tabBar()->tap(2);
        front.setSelectedIndex(0);
        QCOMPARE(app.interstitialCount(), 2);
    }
};

APP_TEST_MAIN(FrontNavigationTest)
#include "tst_frontnavigation.moc"
