#include "FixtureServer.h"
#include "LogCapture.h"
#include "SilentServer.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WebPageDriver.h"
#include "app/TabNavigationController.h"
#include "articles/web/NoConnectionView.h"
#include "articles/web/WebViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/network/Reachability.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using platform::Reachability;

namespace {

QByteArray page(const QByteArray &title, const QByteArray &body = {})
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// A link as tall as a finger.
QByteArray tallLink(const QByteArray &id, const QByteArray &address)
{
    return "<a id=" + id + " href='" + address + "' style='display:block;height:40px'>" + id + "</a>";
}

QString text(const char *key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

// The app's window with two tabs: a web page screen at the root of the first, a plain screen in
// the second.
struct App
{
    platform::Window window;
    platform::TabBarController *tabs = new platform::TabBarController;
    TabNavigationController *stack = new TabNavigationController;
    WebViewController *screen = new WebViewController;

    explicit App(const QUrl &address)
    {
        screen->params = QStringList{address.toString()};
        stack->setViewControllers({screen});
        tabs->setViewControllers({stack, new platform::NavigationController(new platform::ViewController)});
        window.resize(390, 700);
        window.setRootViewController(tabs);
        window.show();
    }

    platform::WebView *web() const { return screen->webView(); }
    NoConnectionView *panel() const { return screen->connectionView(); }
    bool panelShows() const { return panel() && panel()->isVisible(); }
    bool loaded() const { return screen->loadingCover()->isHidden(); }

    void tapTab(int index)
    {
        QTest::mouseClick(tabs->tabBar()->findChildren<QToolButton *>().at(index), Qt::LeftButton);
    }
    // Taps where widget shows, through the window: whatever lies over it there takes the tap.
    void tapThroughWindow(QWidget *widget)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, widget->rect().center()));
    }
    void tapRetry() { tapThroughWindow(panel()->retryButton()); }
    bool spinnerTurns() const
    {
        const auto spinners = screen->view()->findChildren<platform::ActivityIndicatorView *>();
        return screen->navigationItem()->titleView()
               || std::any_of(spinners.begin(), spinners.end(), [](auto *spinner) { return spinner->isAnimating(); });
    }
};

} // namespace

Q_DECLARE_METATYPE(SilentServer::Ending)

class PageFailuresTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    void cleanup() { Reachability::setOverride(std::nullopt); }

    // A first page whose server hangs up on every request: asked for once more at the most, then
    // the panel says so, with the words the system's network suggests. Retry, tapped where it
    // shows, asks again under the cover each time, whatever the system says, and the page shows
    // once its server answers.
    void droppedFirstPageEndsInThePanel_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<SilentServer::Ending>("ending");
        QTest::addColumn<int>("requestsBeforeThePanel");
        QTest::addColumn<QString>("words");
        QTest::newRow("closed, connected") << true << SilentServer::Ending::Close << 2 << text("error_webview");
        QTest::newRow("reset, connected") << true << SilentServer::Ending::Reset << 2 << text("error_webview");
        QTest::newRow("closed, offline") << false << SilentServer::Ending::Close << 1 << text("no_connection");
    }
    void droppedFirstPageEndsInThePanel()
    {
        QFETCH(bool, connected);
        QFETCH(SilentServer::Ending, ending);
        QFETCH(int, requestsBeforeThePanel);
        QFETCH(QString, words);
        Reachability::setOverride(connected);
        auto dropping = std::make_unique<SilentServer>(ending);
        const QUrl address = dropping->url(u"/page"_s);
        App app(address);
        QTRY_VERIFY(app.panelShows());
        QCOMPARE(dropping->requests(), requestsBeforeThePanel);
        QCOMPARE(app.panel()->label()->text(), words);
        QVERIFY(app.panel()->retryButton()->isVisible());
        QVERIFY(app.loaded());
        QVERIFY(!app.spinnerTurns());

        app.tapRetry();
        QVERIFY(!app.panel());
        QVERIFY(app.screen->loadingCover()->isVisible());
        QCOMPARE(app.screen->navigationItem()->titleView(), static_cast<QWidget *>(app.screen->loadingIndicator()));
        QTRY_VERIFY(app.panelShows());
        QVERIFY(app.loaded());
        QCOMPARE(dropping->requests(), requestsBeforeThePanel + 1);

        dropping.reset();
        FixtureServer answering(FixtureServer::Scheme::Http, quint16(address.port()));
        answering.route(u"/page"_s, page("page", "<p id=arrived>Arrived</p>"), 200, "text/html");
        app.tapRetry();
        QTRY_VERIFY(app.loaded() && !app.panel());
        QCOMPARE(app.web()->url(), address);
        QCOMPARE(evaluate(app.web(), u"document.getElementById('arrived').textContent"_s).toString(), u"Arrived"_s);
        QCOMPARE(answering.count(u"/page"_s), 1);
    }

    // The panel of a link that failed stands for that link's page, over the page that showed:
    // its Retry asks for the link again, and back, by the bar's arrow or by the keys, returns to
    // the page under it and then on through its history, also after another tab was shown.
    void failedLinkLeavesAWayBack_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<int>("requestsBeforeThePanel");
        QTest::addColumn<QString>("words");
        QTest::newRow("offline, bar's arrow") << false << false << 1 << text("no_connection");
        QTest::newRow("offline, alt+left") << false << true << 1 << text("no_connection");
        QTest::newRow("connected, alt+left") << true << true << 2 << text("error_webview");
    }
    void failedLinkLeavesAWayBack()
    {
        QFETCH(bool, connected);
        QFETCH(bool, byKeys);
        QFETCH(int, requestsBeforeThePanel);
        QFETCH(QString, words);
        SilentServer dead(SilentServer::Ending::Close);
        server.route(u"/way/start"_s, page("start", tallLink("ahead", "/way/ahead")), 200, "text/html");
        server.route(u"/way/ahead"_s, page("ahead", tallLink("dead", dead.url(u"/dead"_s).toEncoded())), 200,
                     "text/html");
        // The pages come from this machine, which a system without a network still reaches.
        Reachability::setOverride(connected);
        App app(server.url(u"/way/start"_s));
        QVERIFY(QTest::qWaitForWindowActive(&app.window, TestWait::limitMs));
        QTRY_VERIFY(app.loaded());
        clickElement(app.web(), u"ahead"_s);
        QTRY_VERIFY(app.screen->backButton()->isEnabled());
        server.clearLog();

        clickElement(app.web(), u"dead"_s);
        QTRY_VERIFY(app.panelShows());
        QCOMPARE(dead.requests(), requestsBeforeThePanel);
        QCOMPARE(app.panel()->label()->text(), words);
        app.tapRetry();
        QTRY_VERIFY(app.panelShows());
        QCOMPARE(dead.requests(), requestsBeforeThePanel + 1);
        QCOMPARE(app.web()->url(), server.url(u"/way/ahead"_s));
        QVERIFY(!app.spinnerTurns());

        app.tapTab(1);
        app.tapTab(0);
        QVERIFY(app.panelShows());
        QVERIFY(app.screen->backButton()->isEnabled());
        QVERIFY(!app.screen->forwardButton()->isEnabled());

        const auto goBack = [&] {
            if (byKeys)
                QTest::keyClick(app.window.windowHandle(), Qt::Key_Left, Qt::AltModifier);
            else
                QVERIFY(tapBarButton(app.screen, app.screen->backButton()));
        };
        goBack();
        QVERIFY(!app.panel());
        QCOMPARE(app.web()->url(), server.url(u"/way/ahead"_s));
        QCOMPARE(evaluate(app.web(), u"document.title"_s).toString(), u"ahead"_s);
        QCOMPARE(server.count(u"/way/ahead"_s), 0);
        QVERIFY(app.screen->backButton()->isEnabled());
        QVERIFY(!app.screen->forwardButton()->isEnabled());
        goBack();
        QTRY_VERIFY(app.screen->forwardButton()->isEnabled());
        QCOMPARE(app.web()->url(), server.url(u"/way/start"_s));
        QVERIFY(!app.screen->backButton()->isEnabled());
    }

    // A link that the server refuses while the system has a network leaves the page in view,
    // with its way back, and says so in the console only.
    void refusedLinkLeavesThePageInView()
    {
        const QByteArray refused = FixtureServer::closedPortUrl(u"/refused"_s).toEncoded();
        server.route(u"/in-view/start"_s, page("start", tallLink("ahead", "/in-view/ahead")), 200, "text/html");
        server.route(u"/in-view/ahead"_s, page("ahead", tallLink("refused", refused)), 200, "text/html");
        Reachability::setOverride(true);
        App app(server.url(u"/in-view/start"_s));
        QTRY_VERIFY(app.loaded());
        clickElement(app.web(), u"ahead"_s);
        QTRY_VERIFY(app.screen->backButton()->isEnabled());

        LogCapture log;
        clickElement(app.web(), u"refused"_s);
        QTRY_COMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(u"The page could not be loaded code: "_s));
        QVERIFY(!app.panel());
        QCOMPARE(app.web()->url(), server.url(u"/in-view/ahead"_s));
        QVERIFY(!app.spinnerTurns());
        QVERIFY(app.screen->backButton()->isEnabled());
        QVERIFY(!app.screen->forwardButton()->isEnabled());
        QVERIFY(tapBarButton(app.screen, app.screen->backButton()));
        QTRY_VERIFY(app.screen->forwardButton()->isEnabled());
        QCOMPARE(app.web()->url(), server.url(u"/in-view/start"_s));
    }

    // The network coming back is what brings a page the panel stood for, without a tap.
    void pageLoadsWhenTheNetworkComesBack()
    {
        LogCapture log;
        Reachability::setOverride(false);
        const QUrl address = FixtureServer::closedPortUrl(u"/back"_s);
        App app(address);
        QTRY_VERIFY(app.panelShows());
        QCOMPARE(app.panel()->geometry(), app.screen->view()->rect());
        QCOMPARE(app.panel()->label()->text(), text("no_connection"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(u"The page could not be loaded code: "_s));

        FixtureServer back(FixtureServer::Scheme::Http, quint16(address.port()));
        back.route(u"/back"_s, page("back"), 200, "text/html");
        Reachability::setOverride(false); // no change, nothing asked
        Reachability::setOverride(true);
        QTRY_VERIFY(app.loaded() && !app.panel());
        QCOMPARE(app.web()->url(), address);
        QCOMPARE(back.count(u"/back"_s), 1);
    }

    // A load that ended, whatever the server answered, leaves nothing spinning: the screen shows
    // what the server sent with its error status, or says that nothing could be shown.
    void endedLoadsEndTheLoadingState_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown"); // the page's text; none: the panel's failure text
        const auto failing = [this](const QString &name, int status, const QByteArray &type, const QByteArray &body) {
            server.route(u"/failing/"_s + name, body, status, type);
            return server.url(u"/failing/"_s + name).toString();
        };
        QTest::newRow("404 html") << failing(u"404.html"_s, 404, "text/html", page("Gone", "<p>No such page</p>"))
                                  << u"No such page"_s;
        QTest::newRow("500 html") << failing(u"500.html"_s, 500, "text/html", page("Error", "<p>Server trouble</p>"))
                                  << u"Server trouble"_s;
        QTest::newRow("404 json") << failing(u"404.json"_s, 404, "application/json",
                                             R"({"code":"rest_no_route","message":"No route"})")
                                  << u"rest_no_route"_s;
        QTest::newRow("500 json") << failing(u"500.json"_s, 500, "application/json", R"({"code":"internal_error"})")
                                  << u"internal_error"_s;
        QTest::newRow("refused") << FixtureServer::closedPortUrl(u"/gone"_s).toString() << QString();
    }
    void endedLoadsEndTheLoadingState()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        Reachability::setOverride(true);
        App app{QUrl(address)};
        QTRY_VERIFY(app.loaded());
        QVERIFY(!app.spinnerTurns());
        if (shown.isEmpty()) {
            QVERIFY(app.panelShows());
            QCOMPARE(app.panel()->label()->text(), text("error_webview"));
        } else {
            QVERIFY(!app.panel());
            QVERIFY(evaluate(app.web(), u"document.body.innerText"_s).toString().contains(shown));
        }
    }

    // The bar that the page's scrolling hid comes back with the panel, which stands for the page.
    void barShowsWithThePanel()
    {
        const QByteArray refused = FixtureServer::closedPortUrl(u"/refused"_s).toEncoded();
        server.route(u"/long"_s,
                     page("long", "<a id=refused href='" + refused
                                      + "' style='position:fixed;top:0;display:block;height:40px'>refused</a>"
                                        "<div style='height:5000px'></div>"),
                     200, "text/html");
        Reachability::setOverride(false);
        App app(server.url(u"/long"_s));
        QTRY_VERIFY(app.loaded());
        // The reader's touch has the bar follow the page, which then scrolls on: offscreen, the
        // engine takes no wheel or key for scrolling, so a script moves it as they would.
        QTest::mouseClick(app.web()->inputWidget(), Qt::LeftButton, {}, app.web()->rect().center());
        evaluate(app.web(), u"window.scrollTo(0, 2000)"_s);
        QTRY_VERIFY(app.stack->isNavigationBarHidden());

        clickElement(app.web(), u"refused"_s);
        QTRY_VERIFY(app.panelShows());
        QVERIFY(!app.stack->isNavigationBarHidden());
        QVERIFY(app.stack->navigationBar()->isVisible());
        QCOMPARE(app.panel()->geometry(), app.screen->view()->rect());
    }
};

APP_TEST_MAIN(PageFailuresTest)
#include "tst_web_pagefailures.moc"
