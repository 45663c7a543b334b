/*
 * Tests that dragging and tapping on the reveal drawer behave the same on every kind of tab. A
 * single App is built in initTestCase from a menu configuration that points at a local fixture
 * feed, and every case shares it. visitEveryTab selects each tab once and waits until both lists
 * have items and the web page's loading cover is hidden, so later cases touch screens that have
 * finished loading. cleanup puts the drawer back to closed after each case, so the cases do not
 * depend on their order. Gestures go through GestureDriver on the window, and hits are checked
 * with the window's childAt.
 */
#include "FixtureServer.h"
#include "GestureDriver.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/FrontNavigationController.h"
#include "app/RearTableViewController.h"
#include "app/TabNavigationController.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/startup/MainStoryboard.h"
#include "articles/rss/RssViewController.h"
#include "articles/web/WebViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QPushButton>

namespace {

// Builds a Tab with its second field left as nullopt and a one-element argument list: the feed
// address for "rss" tabs, a fixed argument for the rest.
Tab tab(const QString &name, const QString &type, const QString &argument)
{
    return Tab{name, std::nullopt, type, QStringList{argument}};
}

// The whole app in a phone-sized window, on a menu whose first entry has a tab of every kind.
struct App
{
    platform::Window window;
    PVRevealViewController *reveal = nullptr;

    explicit App(const QUrl &feed)
    {
        // Five tabs whose indexes 0 to 4 match the rows of dragOpensTheDrawerOnEveryTab_data; both
        // lists read the same feed.
        const QList<Tab> tabs{tab(QStringLiteral("First list"), QStringLiteral("rss"), feed.toString()),
                              tab(QStringLiteral("Second list"), QStringLiteral("rss"), feed.toString()),
                              tab(QStringLiteral("Grid"), QStringLiteral("overview"), QStringLiteral("overview")),
                              tab(QStringLiteral("Page"), QStringLiteral("webview"), QStringLiteral("about.html")),
                              tab(QStringLiteral("Placeholder"), QStringLiteral("youtube"), QStringLiteral("UU0"))};
        const QList<Tab> other{tab(QStringLiteral("Other"), QStringLiteral("youtube"), QStringLiteral("UU1"))};
        // The sections are assigned before the storyboard builds the reveal controller, so the
        // front shows "Home"'s tabs. Row 1, "Other", is the item that
        // sidewaysDragOnAMenuRowChoosesNothing finally chooses.
        configSections() =
            QList<Section>{Section{QString(), QList<Item>{Item{QStringLiteral("Home"), std::nullopt, tabs},
                                                          Item{QStringLiteral("Other"), std::nullopt, other}}}};
        // This size fixes the geometry the cases assert: with the drawer open the front sits at x
        // 260, so x 330 is still on the visible part of the front.
        window.resize(390, 844);
        reveal = platform::Storyboard::main().instantiateAs<PVRevealViewController>(
            QStringLiteral("PVRevealViewController"));
        window.setRootViewController(reveal);
        window.show();
    }

    FrontNavigationController *front() const
    {
        return qobject_cast<FrontNavigationController *>(reveal->frontViewController());
    }
    platform::ViewController *rootOfTab(int index) const
    {
        // value() gives nullptr for an index out of range, and the cast gives nullptr for a child
        // that is not a navigation controller, so either way this returns nullptr.
        auto *navigation = qobject_cast<platform::NavigationController *>(front()->viewControllers().value(index));
        return navigation ? navigation->viewControllers().value(0) : nullptr;
    }
    RearTableViewController *menu() const
    {
        auto *navigation = qobject_cast<platform::NavigationController *>(reveal->rearViewController());
        return navigation ? qobject_cast<RearTableViewController *>(navigation->viewControllers().value(0)) : nullptr;
    }
    // The cases compare this against 260 once the rear is revealed.
    int frontX() const { return reveal->contentView()->frontView()->x(); }
    // What a finger at this point of the window would touch.
    QWidget *touched(QPoint point) const { return window.childAt(point); }
};

} // namespace

class DrawerGesturesTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Held by pointer so the config can be applied before App is constructed and released after
    // it.
    std::unique_ptr<ScopedConfig> config;
    std::unique_ptr<App> app;

    // Every tab shown once, so each has loaded its screen, the lists their items.
    void visitEveryTab()
    {
        for (int index = 0; index < app->front()->viewControllers().size(); ++index)
            app->front()->setSelectedIndex(index);
        // Only tabs 0 and 1 are lists; QTRY polls until the fetched feed has filled them.
        for (int index : {0, 1})
            QTRY_VERIFY(!qobject_cast<RssViewController *>(app->rootOfTab(index))->items().isEmpty());
        auto *page = qobject_cast<WebViewController *>(app->rootOfTab(3));
        QTRY_VERIFY(page->loadingCover()->isHidden());
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerMainStoryboard();
        server.routeFile(QStringLiteral("/feed.xml"), QStringLiteral("platform/feed/rss-text-first.xml"),
                         "application/rss+xml");
        config = std::make_unique<ScopedConfig>([](Config::Settings &settings) { settings.privacyPolicyUrl.clear(); });
        // The config must already be in effect while App's constructor runs the storyboard.
        app = std::make_unique<App>(server.url(QStringLiteral("/feed.xml")));
        QVERIFY(QTest::qWaitForWindowExposed(&app->window, TestWait::limitMs));
        visitEveryTab();
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the app goes before the config it was built under.
        app.reset();
        config.reset();
    }

    void cleanup()
    {
        // Each case starts closed.
        if (app->reveal->frontViewPosition() != RevealPosition::closed)
            app->reveal->setFrontViewPosition(RevealPosition::closed);
    }

    // Not only the list that loaded last: a drag anywhere on any tab moves the front, and the
    // front is dimmed as when the menu button opens it, over a web page too.
    void dragOpensTheDrawerOnEveryTab_data()
    {
        QTest::addColumn<int>("tabIndex");
        QTest::newRow("first list") << 0;
        QTest::newRow("second list") << 1;
        QTest::newRow("overview grid") << 2;
        QTest::newRow("web page") << 3;
        QTest::newRow("placeholder") << 4;
    }

    void dragOpensTheDrawerOnEveryTab()
    {
        QFETCH(int, tabIndex);
        app->front()->setSelectedIndex(tabIndex);
        const QPoint start(60, 400);
        // Precondition: the start point must hit the selected tab's own view, not another tab or
        // the menu, so the drag really begins on this tab.
        QVERIFY(app->rootOfTab(tabIndex)->view()->isAncestorOf(app->touched(start)));
        GestureDriver(&app->window).slowDrag(start, 200);
        QCOMPARE(app->reveal->frontViewPosition(), RevealPosition::rearRevealed);
        // 260 is where the open front settles: a 200 px drag from x 60 ends there, and the 300 px
        // drag in the next case goes past it yet lands on the same x.
        QCOMPARE(app->frontX(), 260);

        QWidget *overlay = app->reveal->frontOverlayView();
        QVERIFY(overlay && overlay->isVisible());
        // The overlay is a child of the front's view covering all of it, so any touch on the
        // visible front reaches the overlay.
        QCOMPARE(overlay->parentWidget(), app->front()->view());
        QCOMPARE(overlay->geometry(), app->front()->view()->rect());
        // x 330 lies right of 260, on the front still on screen. The widget there is a QPushButton
        // inside the overlay, so a tap closes the drawer instead of reaching the tab.
        const QPoint onFront(330, 400);
        QVERIFY(qobject_cast<QPushButton *>(app->touched(onFront)));
        QVERIFY(overlay->isAncestorOf(app->touched(onFront)));

        GestureDriver(&app->window).tap(onFront);
        QCOMPARE(app->reveal->frontViewPosition(), RevealPosition::closed);
        QVERIFY(!overlay->isVisible());
    }

    void releasePastTheRevealWidthLeavesTheDrawerOpen()
    {
        app->front()->setSelectedIndex(0);
        // 300 px from x 40 overshoots the reveal width; on release the drawer still settles open
        // with the front held at 260.
        GestureDriver(&app->window).slowDrag(QPoint(40, 400), 300);
        QCOMPARE(app->reveal->frontViewPosition(), RevealPosition::rearRevealed);
        QCOMPARE(app->frontX(), 260);
        QVERIFY(app->reveal->frontOverlayView()->isVisible());
    }

    void sidewaysDragOnAMenuRowChoosesNothing()
    {
        // QPointer, so the comparison after choosing a row still holds if the old front has been
        // deleted.
        QPointer<FrontNavigationController> front = app->front();
        // Opens the drawer so the menu rows are on screen and can be hit.
        app->reveal->revealToggle();
        platform::TableView *table = app->menu()->tableView();
        // Section 0, row 1 is the "Other" menu item.
        const QRect row = table->rectForRow({0, 1});
        const QPoint onRow = table->viewport()->mapTo(&app->window, row.center());
        // The row's point must fall inside the main window, not in some other top-level window.
        QCOMPARE(app->touched(onRow)->window(), &app->window);

        // A 150 px leftward drag that starts on the row closes the drawer, yet the front and the
        // table's selection stay unchanged: a drag must not count as choosing the row.
        GestureDriver(&app->window).slowDrag(onRow, -150);
        QCOMPARE(app->reveal->frontViewPosition(), RevealPosition::closed);
        QCOMPARE(app->reveal->frontViewController(), front.data());
        QCOMPARE(table->indexPathForSelectedRow(), std::nullopt);

        // The same row, tapped, is chosen: the drag was on it.
        app->reveal->revealToggle();
        GestureDriver(&app->window).tap(onRow);
        // Choosing a row replaces the front controller; QTRY waits for the replacement.
        QTRY_VERIFY(app->reveal->frontViewController() != front.data());
        // The new front's first tab is "Other"'s only tab, whose title is "Other".
        QCOMPARE(app->rootOfTab(0)->title(), QStringLiteral("Other"));
    }
};

APP_TEST_MAIN(DrawerGesturesTest)
#include "tst_web_drawergestures.moc"
