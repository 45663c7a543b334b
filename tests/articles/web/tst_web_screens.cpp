/*
 * Drives the app's web page screen and post detail screen through Qt Test, each shown in its own
 * navigation stack and fed by a local fixture server. Helpers build and show a screen, and each
 * test then polls its visible state with the QTRY macros until the asynchronous web engine catches
 * up. The two alert classes each replace the single global alert presentation observer for as long
 * as they live, so only one of them should exist at a time. RequestLog is installed on the shared
 * web profile and detached again before it is destroyed. Routes and storyboard entries set up in
 * initTestCase stay in place for every later test.
 */
#include "ActivitySheetRecorder.h"
#include "BarButtons.h"
#include "BarLayout.h"
#include "ExternalOpenerRecorder.h"
#include "FixtureServer.h"
#include "GalleryRecorder.h"
#include "HeaderCap.h"
#include "LogCapture.h"
#include "MouseWheel.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "SnackbarRecorder.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "WebPageDriver.h"
#include "app/AppDelegate.h"
#include "app/TabNavigationController.h"
#include "app/bars/NavbarGradientView.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/DetailHtmlTemplate.h"
#include "articles/web/NoConnectionView.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "listkit/cells/ImageView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

using namespace Qt::StringLiterals;
using platform::AlertController;
using platform::NavigationController;
using platform::WebView;

namespace {

// Answers every alert as soon as it shows, from the main loop the waiting page runs.
class AlertAnswerer
{
public:
    // Captures this, so the answerer must outlive any alert it could see. The destructor clears
    // the observer for that reason. A null typed leaves the text field alone, while an empty but
    // non-null one, as in the "prompt emptied" row, clears it.
    explicit AlertAnswerer(QString action, QString typed = {})
    {
        // The observer runs during presentation, so the reply is queued rather than given here. It
        // then runs from the nested loop the page's panel waits in, after presentation has
        // returned.
        AlertController::setPresentationObserver([this, action, typed](AlertController *alert) {
            // Snapshots the panel as it was first shown, so tests can check its message, style and
            // buttons even after it is gone.
            seen.append({alert->message(), alert->preferredStyle(), alert->actionTitles()});
            if (!typed.isNull())
                alert->setTextFieldText(0, typed);
            // The alert may be destroyed before the queued call runs, for example if its screen
            // goes away first. The QPointer turns that case into a no-op instead of a call on a
            // dead object.
            QPointer<AlertController> guard(alert);
            QMetaObject::invokeMethod(
                qApp,
                [guard, action] {
                    if (guard)
                        guard->triggerAction(action);
                },
                Qt::QueuedConnection);
        });
    }
    // Clearing the observer stops later tests' alerts from reaching a lambda whose captured this
    // no longer exists.
    ~AlertAnswerer() { AlertController::setPresentationObserver({}); }

    // One entry per presented alert, in order of presentation.
    struct Seen
    {
        QString message;
        AlertController::Style style;
        QStringList actions;
    };
    QList<Seen> seen;
};

// Runs action from the main loop the waiting page runs, as soon as an alert shows.
class OnAlert
{
public:
    // Unlike AlertAnswerer, this does not answer the panel. It only runs action, which may tear
    // down the screen that owns the alert.
    explicit OnAlert(std::function<void()> action)
    {
        AlertController::setPresentationObserver([this, action](AlertController *alert) {
            // Held as a QPointer, so it reads null once the alert is destroyed.
            // screenRemovedWhileAPanelIsOpen relies on that.
            shown = alert;
            // Queued, so action runs after the presentation call has returned, from inside the
            // page's wait.
            QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
        });
    }
    ~OnAlert() { AlertController::setPresentationObserver({}); }

    QPointer<AlertController> shown;
};

// Records the hosts every page asks for and lets only the local fixture server answer.
class RequestLog : public QWebEngineUrlRequestInterceptor
{
public:
    // A request with no host, such as HTML set from a string, is neither recorded nor blocked.
    // Every other host is recorded, and any host but the loopback fixture server is blocked. Tests
    // can then see what a page asked for without reaching the network.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString host = info.requestUrl().host();
        if (host.isEmpty())
            return; // the page's own HTML
        // The lock guards hosts, which interceptRequest fills and requestedHosts reads.
        QMutexLocker lock(&mutex);
        hosts.insert(host);
        if (host != u"127.0.0.1")
            info.block(true);
    }
    // Returns a copy taken under the lock, so callers can inspect it while requests keep arriving.
    QSet<QString> requestedHosts()
    {
        QMutexLocker lock(&mutex);
        return hosts;
    }

private:
    QMutex mutex;
    QSet<QString> hosts;
};

// Builds the shared test post. The title carries markup, so tests can check that labels show it
// literally. The content links to a closed port, so following the link cannot load anything. Its
// 900px image makes the rendered article taller than 900px.
std::shared_ptr<WPPost> makePost()
{
    auto post = std::make_shared<WPPost>();
    post->id = 42;
    post->title = QStringLiteral("A <b>title</b>");
    post->link = QStringLiteral("https://example.org/2024/03/this-post/");
    post->author.name = QStringLiteral("Ana Lima");
    post->date = QStringLiteral("Mar 20, 2024, 9:00:00 AM");
    // The arg call replaces %1 with the closed-port address and %2 with a literal "%1". The stored
    // content therefore still holds the placeholders "%@" and "%1", and the article test checks
    // they come out of the template untouched.
    post->content = QStringLiteral("<a id=\"out\" href=\"%1\">out</a> 100%@ and %2"
                                   "<img style=\"height: 900px; width: 10px;\">")
                        .arg(FixtureServer::closedPortUrl(QStringLiteral("/elsewhere")).toString(),
                             QStringLiteral("%1"));
    return post;
}

} // namespace

// The one fixture server lives for the whole suite. Routes from initTestCase and from earlier
// tests stay registered.
class WebScreensTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // Minimal page whose title tests read back through document.title to learn which page is
    // loaded.
    static QByteArray page(const QByteArray &title, const QByteArray &body = {})
    {
        return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    }

    // Only navigation is owned here. screen is a raw pointer into that stack and is used only
    // while navigation is alive.
    struct Shown
    {
        std::unique_ptr<NavigationController> navigation;
        WebViewController *screen = nullptr;
        WebView *web() const { return screen->webView(); }
    };

    // A web page screen in a navigation stack, shown, with its first page loaded (or failed).
    Shown showScreen(const QStringList &params, bool basicMode = false, const QString &html = {})
    {
        // Parameters are set before the screen goes into the stack, so they are in place when the
        // stack first shows it. The 390×700 window is the size the header-height numbers below are
        // worked from. This helper does not wait for loading; waitUntilLoaded does that.
        Shown shown;
        shown.screen = new WebViewController;
        shown.screen->params = params;
        shown.screen->basicMode = basicMode;
        shown.screen->htmlString = html;
        shown.navigation = std::make_unique<NavigationController>(shown.screen);
        shown.navigation->view()->resize(390, 700);
        shown.navigation->view()->show();
        return shown;
    }

    // The cover's existence is checked first, so the poll does not dereference a null cover before
    // the screen has made one. The macro keeps retrying until its timeout.
    static void waitUntilLoaded(const Shown &shown)
    {
        QTRY_VERIFY(shown.screen->loadingCover() && shown.screen->loadingCover()->isHidden());
    }

    // A post detail screen as the root of a shown navigation stack.
    struct Detail
    {
        std::unique_ptr<NavigationController> navigation;
        PostDetailViewController *screen = nullptr;
    };
    // Same setup as showScreen for a post detail. The post is moved in, so the caller's pointer is
    // left empty.
    Detail showDetail(std::shared_ptr<WPPost> post, const QStringList &params)
    {
        Detail detail;
        detail.screen = new PostDetailViewController;
        detail.screen->post = std::move(post);
        detail.screen->params = params;
        detail.navigation = std::make_unique<NavigationController>(detail.screen);
        detail.navigation->view()->resize(390, 700);
        detail.navigation->view()->show();
        return detail;
    }
    // Base address of the WordPress REST API on the fixture server. The related-post requests
    // checked later go to paths under it.
    QString site() const { return server.url(QStringLiteral("/wp-json/wp/v2/")).toString(); }
    // Shows tabs with screensBelow plain screens and pushes a post with a header image on them.
    PostDetailViewController *pushPostWithHeader(TabNavigationController &tabs, int screensBelow,
                                                 const QStringList &params = {}, QSize window = {390, 700})
    {
        // The 800×450 picture sets the header's aspect ratio. At 390 wide that gives 390 × 450 /
        // 800 = 219.375, which the tests see as 219.
        server.route(QStringLiteral("/header.png"), pngBytes(Qt::blue, QSize(800, 450)), 200, "image/png");
        auto post = makePost();
        post->featured_media.url = server.url(QStringLiteral("/header.png")).toString();
        // The plain screens go in without animation, so only the post's own push animates. The
        // window is sized and shown before that push.
        for (int screen = 0; screen < screensBelow; ++screen)
            tabs.pushViewController(new platform::ViewController, false);
        tabs.view()->resize(window);
        tabs.view()->show();
        auto *screen = new PostDetailViewController;
        screen->post = post;
        // An empty params list falls back to the site alone, so the detail has no comment page
        // configured.
        screen->params = params.isEmpty() ? QStringList{site()} : params;
        tabs.pushViewController(screen, true);
        return screen;
    }

private Q_SLOTS:
    // Page /one has four 40px block links, so each has an area to click. They cover a same-window
    // link, a new-window link, a mailto link and a new-window javascript link.
    void initTestCase()
    {
        server.route(QStringLiteral("/one"),
                     page("one", "<a id=next href='/two' style='display:block;height:40px'>two</a>"
                                 "<a id=popup target=_blank href='/three' style='display:block;height:40px'>new</a>"
                                 "<a id=mail href='mailto:editor@example.com' style='display:block;height:40px'>m</a>"
                                 "<a id=script target=_blank href='javascript:document.title=\"ran\"' "
                                 "style='display:block;height:40px'>s</a>"),
                     200, "text/html");
        server.route(QStringLiteral("/two"), page("two"), 200, "text/html");
        server.route(QStringLiteral("/three"), page("three"), 200, "text/html");
        // A related post opens in a detail of its own.
        platform::Storyboard::main().registerScreen<PostDetailViewController>(
            QStringLiteral("PostDetailViewController"));
        // The related strip's cell taps go through this push segue and this registered detail
        // screen.
        platform::Storyboard::main().registerSegue(QStringLiteral("showPost"),
                                                   QStringLiteral("PostDetailViewController"),
                                                   platform::Storyboard::kind<platform::PushSegue>());
    }

    // Checks that history navigation updates the back and forward buttons, and that only some
    // commits count as interstitial opportunities.
    void linksMoveHistoryAndButtons()
    {
        // An ad unit is configured so the delegate counts interstitial opportunities at all.
        ScopedConfig config([](Config::Settings &settings) { settings.interstitialAdUnitId = QStringLiteral("unit"); });
        AppDelegate app;
        Shown shown = showScreen({server.url(QStringLiteral("/one")).toString()});
        // While the first page loads, the title view is the loading indicator itself. It is
        // removed once loading ends.
        QCOMPARE(shown.screen->navigationItem()->titleView(), static_cast<QWidget *>(shown.screen->loadingIndicator()));
        waitUntilLoaded(shown);
        QVERIFY(!shown.screen->navigationItem()->titleView());
        // Forward at the right edge, back to its left.
        QCOMPARE(rightItemsOutermostFirst(shown.navigation.get()),
                 (QList<platform::BarButtonItem *>{shown.screen->forwardButton(), shown.screen->backButton()}));
        QVERIFY(!shown.screen->backButton()->isEnabled());

        // Only pages committed with a page to go back to are interstitial opportunities.
        QCOMPARE(app.interstitialCount(), 0);

        // The commit of /two has /one behind it, so the count rises to 1.
        clickElement(shown.web(), QStringLiteral("next"));
        QTRY_VERIFY(shown.screen->backButton()->isEnabled());
        QCOMPARE(shown.web()->url(), server.url(QStringLiteral("/two")));
        QVERIFY(!shown.screen->forwardButton()->isEnabled());
        QCOMPARE(app.interstitialCount(), 1);

        // Going back commits /one, which has nothing behind it, so the count stays at 1.
        QVERIFY(tapBarButton(shown.screen, shown.screen->backButton()));
        QTRY_VERIFY(shown.screen->forwardButton()->isEnabled());
        QCOMPARE(shown.web()->url(), server.url(QStringLiteral("/one")));
        QVERIFY(!shown.screen->backButton()->isEnabled());
        QCOMPARE(app.interstitialCount(), 1);
    }

    // Checks that a new-window link loads in the same screen, and that only the mailto link goes
    // to the external opener.
    void newWindowLinksStayInTheScreen()
    {
        ExternalOpenerRecorder opener;
        Shown shown = showScreen({server.url(QStringLiteral("/one")).toString()});
        waitUntilLoaded(shown);
        // The javascript link is clicked first. The final count of one opened address shows it was
        // neither handed out nor opened as a page.
        clickElement(shown.web(), QStringLiteral("script"));
        clickElement(shown.web(), QStringLiteral("mail"));
        QTRY_COMPARE(opener.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:editor@example.com"))});
        clickElement(shown.web(), QStringLiteral("popup"));
        QTRY_COMPARE(shown.web()->url(), server.url(QStringLiteral("/three")));
        // The popup page joined this web view's history instead of opening a window of its own.
        QVERIFY(shown.web()->canGoBack());
        // The address changes when the page is committed; its title comes as it loads.
        QTRY_COMPARE(evaluate(shown.web(), QStringLiteral("document.title")).toString(), QStringLiteral("three"));
        // Still one opened address after the popup, so the new-window link was not sent outside
        // either.
        QCOMPARE(opener.opened.size(), 1);
    }

    // Style is carried as an int because the column holds the enum's value. Alert and confirm
    // expect the action-sheet style, and prompt expects the alert style, which has a text field.
    void scriptPanelsReachThePage_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("expected");
        const QStringList ok{QStringLiteral("OK")};
        const QStringList okCancel{QStringLiteral("OK"), QStringLiteral("Cancel")};
        const int sheet = int(AlertController::Style::ActionSheet);
        const int alert = int(AlertController::Style::Alert);
        QTest::newRow("alert") << "(alert('note'), 'done')"
                               << "OK" << QString() << sheet << ok << "done";
        QTest::newRow("confirm ok") << "confirm('note')"
                                    << "OK" << QString() << sheet << okCancel << "true";
        QTest::newRow("confirm cancel") << "confirm('note')"
                                        << "Cancel" << QString() << sheet << okCancel << "false";
        QTest::newRow("prompt typed") << "prompt('note', 'guess')"
                                      << "OK"
                                      << "typed" << alert << okCancel << "typed";
        // "" is empty but not null, so the answerer clears the field. The page still gets the
        // default 'guess', which this row expects.
        QTest::newRow("prompt emptied") << "prompt('note', 'guess')"
                                        << "OK"
                                        << "" << alert << okCancel << "guess";
        // A cancelled prompt returns null, which String() turns into the title "null".
        QTest::newRow("prompt cancel") << "prompt('note', 'guess')"
                                       << "Cancel"
                                       << "typed" << alert << okCancel << "null";
    }
    // The call runs from a script element the page appends, so evaluate returns at once. The
    // panel's wait then happens inside the page, where the answerer's queued reply ends it. The
    // script text goes inside a double-quoted JavaScript string, so row scripts must use single
    // quotes only.
    void scriptPanelsReachThePage()
    {
        QFETCH(QString, script);
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(int, style);
        QFETCH(QStringList, actions);
        QFETCH(QString, expected);
        Shown shown = showScreen({server.url(QStringLiteral("/two")).toString()});
        waitUntilLoaded(shown);
        // Created after loading, so the one recorded panel can only come from this row's script.
        AlertAnswerer answerer(action, typed);
        evaluate(shown.web(),
                 QStringLiteral("var s=document.createElement('script');s.textContent=\"document.title=String(%1)\";"
                                "document.body.appendChild(s);")
                     .arg(script));
        // The result reaches the title as a string, for example false for a cancelled confirm.
        QTRY_COMPARE(evaluate(shown.web(), QStringLiteral("document.title")).toString(), expected);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().message, QStringLiteral("note"));
        QCOMPARE(int(answerer.seen.first().style), style);
        QCOMPARE(answerer.seen.first().actions, actions);
    }

    // A screen taken down while its page shows a panel (a tab switch, a configuration reload):
    // the panel goes with the screen, the page's wait ends as cancelled, and the page is deleted
    // only once the engine is done with it.
    void screenRemovedWhileAPanelIsOpen_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("alert") << "alert('note')";
        QTest::newRow("confirm") << "confirm('note')";
        QTest::newRow("prompt") << "prompt('note', 'guess')";
    }
    // The QWebEnginePage is held in a QPointer before anything happens, so its later deletion can
    // be observed.
    void screenRemovedWhileAPanelIsOpen()
    {
        QFETCH(QString, script);
        Shown shown = showScreen({server.url(QStringLiteral("/two")).toString()});
        waitUntilLoaded(shown);
        const QPointer<QWebEnginePage> page = shown.web()->findChild<QWebEnginePage *>();
        // Resetting navigation destroys the whole stack from inside the page's panel wait.
        OnAlert removeScreen([&shown] { shown.navigation.reset(); });
        // setTimeout defers the panel past evaluate's own return, so the wait starts in the page's
        // loop and not inside evaluate.
        evaluate(shown.web(),
                 QStringLiteral("var s=document.createElement('script');"
                                "s.textContent=\"setTimeout(function(){%1},0)\";document.body.appendChild(s);")
                     .arg(script));
        // The page must go away, and the alert's QPointer checked two lines below must be null
        // too.
        QTRY_VERIFY(!page);
        QVERIFY(!shown.navigation);
        QVERIFY(!removeScreen.shown);
    }

    // With html and a base of "/", the relative picture resolves against the fixture server. A
    // single request for it proves the base was applied.
    void basicModeHasNoButtonsNorPull()
    {
        Shown shown = showScreen({server.url(QStringLiteral("/")).toString()}, true,
                                 QStringLiteral("<p id=p>comments</p><img src='/pixel.png'>"));
        waitUntilLoaded(shown);
        QVERIFY(shown.screen->navigationItem()->rightBarButtonItems().isEmpty());
        QVERIFY(!shown.screen->refreshControl()->isEnabled());
        QCOMPARE(evaluate(shown.web(), QStringLiteral("document.getElementById('p').textContent")).toString(),
                 QStringLiteral("comments"));
        QTRY_COMPARE(server.count(QStringLiteral("/pixel.png")), 1);
    }

    // The first screen's base "no base" is not a web address, so share presents no sheet. The web
    // screen shares exactly its address string and offers no custom activities.
    void sharesOnlyAWebAddress()
    {
        ActivitySheetRecorder sheets;
        Shown html = showScreen({QStringLiteral("no base")}, false, QStringLiteral("<p>text</p>"));
        waitUntilLoaded(html);
        html.screen->share();
        QVERIFY(sheets.presented.isEmpty());

        Shown web = showScreen({server.url(QStringLiteral("/two")).toString()});
        waitUntilLoaded(web);
        web.screen->share();
        QCOMPARE(sheets.presented.size(), 1);
        QCOMPARE(sheets.last()->items(), QStringList{server.url(QStringLiteral("/two")).toString()});
        QVERIFY(sheets.last()->activities().isEmpty());
    }

    // "about.html" resolves to a packaged local file titled About, with no connection panel.
    void localPagesLoadAndMissingOnesSaySo()
    {
        Shown local = showScreen({QStringLiteral("about.html")});
        waitUntilLoaded(local);
        QVERIFY(local.web()->url().isLocalFile());
        QCOMPARE(evaluate(local.web(), QStringLiteral("document.title")).toString(), QStringLiteral("About"));
        QVERIFY(!local.screen->connectionView());

        // Nothing will load for these: no spinner is left turning, the panel says so and offers no
        // retry that would find nothing again.
        LogCapture log;
        // The rows are an unknown file, a name without an extension, and no params at all. None of
        // them resolves to a page.
        const QList<QStringList> unresolvable{{QStringLiteral("missing.html")}, {QStringLiteral("about")}, {}};
        for (const QStringList &params : unresolvable) {
            Shown unresolved = showScreen(params);
            // The cover is checked at once, with no poll, so failing to resolve must hide it
            // synchronously.
            QVERIFY(unresolved.web()->url().isEmpty());
            QVERIFY(unresolved.screen->loadingCover()->isHidden());
            NoConnectionView *panel = unresolved.screen->connectionView();
            QVERIFY(panel && panel->isVisible());
            QCOMPARE(panel->label()->text(), QStringLiteral("The page could not be loaded"));
            QVERIFY(panel->retryButton()->isHidden());
            const auto spinners = unresolved.screen->view()->findChildren<platform::ActivityIndicatorView *>();
            QVERIFY(
                std::none_of(spinners.begin(), spinners.end(), [](auto *spinner) { return spinner->isAnimating(); }));
            QVERIFY(!unresolved.screen->navigationItem()->titleView());
        }
        // The log has one line per unresolved screen, in loop order, and the empty params list
        // gives an empty name.
        QCOMPARE(log.lines(), (QStringList{"No page to show for missing.html", "No page to show for about",
                                           "No page to show for "}));
    }

    // A WebViewController is registered as a screen so the link tapped at the end can open one.
    void articleRendersTheTemplateAndHandsLinksOn()
    {
        platform::Storyboard::main().registerScreen(QStringLiteral("WebViewController"),
                                                    [] { return new WebViewController; });
        auto post = makePost();
        Detail detail = showDetail(post, {site()});
        WebView *article = detail.screen->contentWebView();
        // The 900px image in makePost makes the article exceed 900px. The next check shows the web
        // view is sized to the page's full scroll height.
        QTRY_VERIFY(article->height() > 900);
        QCOMPARE(article->height(), evaluate(article, QStringLiteral("document.body.scrollHeight")).toInt());
        QCOMPARE(evaluate(article, QStringLiteral("document.querySelector('style').textContent")).toString(),
                 *packagedStyleSheet());
        // Links take the brand's tint.
        QCOMPARE(evaluate(article, QStringLiteral("getComputedStyle(document.getElementById('out')).color")).toString(),
                 QStringLiteral("rgb(51, 153, 219)"));
        // The body paragraph must equal the stored content exactly, including its literal "%@" and
        // "%1", so the template never substituted into it.
        QCOMPARE(evaluate(article, QStringLiteral("document.querySelector('body > p').innerHTML")).toString(),
                 *post->content);
        // The markup in the title shows as text because the label is plain text.
        QCOMPARE(detail.screen->nameLabel()->text(), QStringLiteral("A <b>title</b>"));
        QCOMPARE(detail.screen->nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(detail.screen->subTitleLabel()->text(),
                 platform::Strings::format(platform::Strings::localized(QStringLiteral("date_author")),
                                           {QStringLiteral("Ana Lima"), QStringLiteral("Mar 20, 2024, 9:00:00 AM")}));
        // With no featured media, the header image stays hidden.
        QVERIFY(detail.screen->imageView()->isHidden());

        // The article's address is kept, so the check at the end can show the click was handed on
        // and not followed in place.
        const QUrl articleUrl = article->url();
        const QString target = evaluate(article, QStringLiteral("document.getElementById('out').href")).toString();
        evaluate(article, QStringLiteral("document.getElementById('out').click()"));
        QTRY_COMPARE(detail.navigation->viewControllers().size(), 2);
        auto *opened = qobject_cast<WebViewController *>(detail.navigation->topViewController());
        QVERIFY(opened);
        // The pushed screen's only parameter is the resolved href of the link.
        QCOMPARE(opened->params.value_or(QStringList()), QStringList{target});
        QCOMPARE(article->url(), articleUrl);
    }

    // Eighty repeated sentences wrap into many lines. Narrowing the window from 390 to 260 adds
    // lines and should make the article grow.
    void articleIsMeasuredAgainWhenNarrowed()
    {
        auto post = makePost();
        post->content =
            QStringLiteral("<p id=\"story\">%1</p>").arg(QStringLiteral("Ferries wait for the tide. ").repeated(80));
        Detail detail = showDetail(post, {site()});
        WebView *article = detail.screen->contentWebView();
        QTRY_VERIFY(article->height() > 400);
        const int wide = article->height();
        detail.navigation->view()->resize(260, 700);
        QTRY_VERIFY(article->height() > wide);
        // Math.ceil rounds the fractional bottom edge up, so a sub-pixel overhang still counts
        // against the measured height.
        const QString storyBottom =
            QStringLiteral("Math.ceil(document.getElementById('story').getBoundingClientRect().bottom)");
        QTRY_VERIFY(evaluate(article, storyBottom).toInt() <= article->height());
    }

    // target is the exact request path expected, or empty for no request. An empty fixture with a
    // target means a 500 HTML answer instead of JSON. shown is how many related posts should
    // remain.
    void relatedPostsFillOrHide_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("shown");
        const QString byTag = QStringLiteral("/wp-json/wp/v2/posts?_embed=1&page=1&tags=t1");
        const QString byCategory = QStringLiteral("/wp-json/wp/v2/posts?_embed=1&page=1&categories=5");
        // The two-result fixture yields one shown post. The test then checks the survivor has id
        // 7.
        QTest::newRow("tag, itself left out")
            << QStringList{"t1"} << QStringList{"5"} << byTag << "articles/web/related_two.json" << 1;
        // With no tags, the request falls back to the category query.
        QTest::newRow("empty tags, category")
            << QStringList() << QStringList{"5"} << byCategory << "articles/web/related_two.json" << 1;
        // A single result leaves nothing to show, so the strip hides.
        QTest::newRow("a single result") << QStringList{"t1"} << QStringList() << byTag
                                         << "articles/web/related_one.json" << 0;
        QTest::newRow("unreadable answer") << QStringList{"t1"} << QStringList() << byTag << "" << 0;
        QTest::newRow("neither") << QStringList() << QStringList() << ""
                                 << "" << 0;
    }
    // Clearing the log first means targets() holds only this row's requests.
    void relatedPostsFillOrHide()
    {
        QFETCH(QStringList, tags);
        QFETCH(QStringList, categories);
        QFETCH(QString, target);
        QFETCH(QString, fixture);
        QFETCH(int, shown);
        server.clearLog();
        if (!target.isEmpty()) {
            if (fixture.isEmpty())
                server.route(target, "<html>not json</html>", 500, "text/html");
            else
                server.routeFile(target, fixture);
        }
        auto post = makePost();
        post->tags = tags;
        post->categories = categories;
        Detail detail = showDetail(post, {site()});
        if (target.isEmpty()) {
            // Checked without a poll. With neither tags nor categories, no request is ever made.
            QVERIFY(server.targets().isEmpty());
        } else {
            QTRY_COMPARE(server.targets(), QStringList{target});
        }
        if (shown)
            QTRY_COMPARE(int(detail.screen->related().size()), shown);
        else
            QTRY_VERIFY(detail.screen->relatedCollection()->isHidden());
        // The collection and its label are both hidden exactly when nothing is shown.
        QCOMPARE(detail.screen->relatedCollection()->isHidden(), shown == 0);
        QCOMPARE(detail.screen->relatedLabel()->isHidden(), shown == 0);
        QCOMPARE(int(detail.screen->related().size()), shown);
        if (shown) {
            QCOMPARE(*detail.screen->related().first()->id, 7);
            QTRY_COMPARE(detail.screen->relatedCollection()->visibleCells().size(), 1);
            // A related post opens its own detail.
            QVERIFY(tapCell(detail.screen->relatedCollection(), {0, 0}));
            // The tap goes through the showPost segue registered in initTestCase. The new detail
            // holds the same shared post object as the strip.
            auto *next = qobject_cast<PostDetailViewController *>(detail.navigation->topViewController());
            QVERIFY(next && next != detail.screen);
            QCOMPARE(next->post, detail.screen->related().first());
            // Its own related request ends here: cut off, it could still reach the next row's log.
            QVERIFY(waitUntilQuiet());
        } else {
            // A hidden strip also takes no height in the page.
            QCOMPARE(detail.screen->relatedCollection()->height(), 0);
        }
    }

    // The snackbar column holds a localization key, or stays empty when the gallery should open.
    // pictures lists the addresses, fully encoded, that the gallery must show.
    void galleryShowsPicturesOrSaysWhy_data()
    {
        QTest::addColumn<bool>("incomplete");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("mimes");
        QTest::addColumn<QString>("snackbar");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("still loading") << true << QStringList{"https://x.test/a.png"} << QStringList{"image/png"}
                                       << "attachments_loading" << QStringList();
        QTest::newRow("not a web picture") << false << QStringList{"ftp://x.test/a.png"} << QStringList{"image/png"}
                                           << "no_attachments" << QStringList();
        QTest::newRow("none") << false << QStringList() << QStringList() << "no_attachments" << QStringList();
        // The PDF is left out by its mime type. The JPEG is left out because its empty mime means
        // no mime is set at all. The PNG keeps its stored "%20" encoding.
        QTest::newRow("pictures only, as stored")
            << false << QStringList{"https://x.test/a%20b.png", "https://x.test/doc.pdf", "https://x.test/c.jpg"}
            << QStringList{"image/png", "application/pdf", ""} << QString() << QStringList{"https://x.test/a%20b.png"};
    }
    void galleryShowsPicturesOrSaysWhy()
    {
        QFETCH(bool, incomplete);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, mimes);
        QFETCH(QString, snackbar);
        QFETCH(QStringList, pictures);
        SnackbarRecorder snackbars;
        GalleryRecorder galleries;
        auto post = makePost();
        post->attachmentsIncomplete = incomplete;
        for (int i = 0; i < urls.size(); ++i) {
            WPAttachment attachment;
            attachment.url = urls.at(i);
            if (!mimes.at(i).isEmpty())
                attachment.mime = mimes.at(i);
            post->attachments.append(attachment);
        }
        // No params are given, so no related request is made. initGallery is called directly
        // instead of from a button.
        Detail detail = showDetail(post, {});
        detail.screen->initGallery();
        if (snackbar.isEmpty()) {
            QVERIFY(snackbars.shown.isEmpty());
            QCOMPARE(galleries.presented.size(), 1);
            QStringList addresses;
            for (const QUrl &url : galleries.last()->pictures())
                addresses << url.toString(QUrl::FullyEncoded);
            QCOMPARE(addresses, pictures);
        } else {
            QVERIFY(galleries.presented.isEmpty());
            QCOMPARE(snackbars.shown.size(), 1);
            QCOMPARE(snackbars.shown.first().text, platform::Strings::localized(snackbar));
            // Each reason is shown once for 5000 ms.
            QCOMPARE(snackbars.shown.first().durationMs, 5000);
        }
    }

    // The bar is transparent while the page sits at the top over the header image. Scrolling the
    // page down by the header's height makes it opaque, while scrolling the related strip sideways
    // changes nothing.
    void barIsTransparentOverTheHeaderImage()
    {
        TabNavigationController tabs;
        PostDetailViewController *screen = pushPostWithHeader(tabs, 1);
        QVERIFY(tabs.getGradientView() && tabs.getGradientView()->isTransparent());
        // Both heights must settle before scrolling, or the page's scroll range may still be too
        // short.
        QTRY_VERIFY(screen->imageView()->height() > 150);
        QTRY_VERIFY(screen->contentWebView()->height() > 900);

        QScrollBar *page = screen->scrollView()->verticalScrollBar();
        QTRY_VERIFY(page->maximum() > screen->imageView()->height());
        page->setValue(screen->imageView()->height());
        QTRY_VERIFY(!tabs.getGradientView()->isTransparent());
        screen->relatedCollection()->horizontalScrollBar()->setValue(50);
        QTRY_VERIFY(!tabs.getGradientView()->isTransparent());
        page->setValue(0);
        QTRY_VERIFY(tabs.getGradientView()->isTransparent());

        // Any other screen pushed over the post starts below an opaque bar.
        tabs.pushViewController(new platform::ViewController, false);
        // A plain screen either has no gradient view or an opaque one, and its content starts
        // below the bar.
        QTRY_VERIFY(!tabs.getGradientView() || !tabs.getGradientView()->isTransparent());
        QVERIFY(!tabs.contentExtendsUnderBar());
    }

    // A post opened from a pushed list (a category) leaves a stack of two behind: the bar it made
    // transparent turns opaque again when the post is popped.
    void barTurnsOpaqueWhenThePostIsPoppedOffAPushedList()
    {
        // Two plain screens sit below the post, so popping it leaves a pushed list on top and not
        // the root.
        TabNavigationController tabs;
        pushPostWithHeader(tabs, 2);
        QVERIFY(tabs.getGradientView() && tabs.getGradientView()->isTransparent());
        tabs.popViewController(true);
        QCOMPARE(tabs.viewControllers().size(), 2);
        QTRY_VERIFY(!tabs.getGradientView() || !tabs.getGradientView()->isTransparent());
    }

    void headerHeightFollowsTheWindow_data() { addHeaderWindowRows(); }
    // Rows come from the shared header helpers. The picture is 800×450, as served by
    // pushPostWithHeader.
    void headerHeightFollowsTheWindow()
    {
        QFETCH(QSize, window);
        TabNavigationController tabs;
        PostDetailViewController *screen = pushPostWithHeader(tabs, 1, {}, window);
        verifyHeaderHeight(tabs.view(), screen->imageView(), screen->nameLabel(), {800, 450});
    }

    // Back from the comment page, the post stands where it stood: the page under the transparent
    // bar, the picture at its place and height. The comment page has its bar and back button.
    void postKeepsItsHeaderAfterTheCommentPage()
    {
        platform::Storyboard::main().registerScreen(QStringLiteral("WebViewController"),
                                                    [] { return new WebViewController; });
        TabNavigationController tabs;
        // The third parameter gives the comment page's base, short name and identifier pattern.
        // That makes the comments bar button appear.
        PostDetailViewController *screen = pushPostWithHeader(
            tabs, 1,
            {site(), QString(), server.url(QStringLiteral("/comments/")).toString() + QStringLiteral(";demo;%d")});
        // The header is 390 wide at 800:450, so its height is 219.375, shown as 219.
        QTRY_COMPARE(screen->imageView()->height(), 219); // 390 wide at 800:450
        // The header's frame in window coordinates is recorded, to be compared after coming back.
        const QRect opened(screen->imageView()->mapTo(tabs.view(), QPoint()), screen->imageView()->size());

        QTest::mouseClick(shownBarButton(tabs, platform::Strings::localized(QStringLiteral("comments"))),
                          Qt::LeftButton);
        QVERIFY(qobject_cast<WebViewController *>(tabs.topViewController()));
        QVERIFY(tabs.navigationBar()->isVisible() && tabs.navigationBar()->isBackButtonShown());
        QVERIFY(!tabs.contentExtendsUnderBar());
        QTest::mouseClick(shownBackButton(tabs), Qt::LeftButton);

        // Polls both the pop and the frame, since the back transition and relayout take time.
        QTRY_COMPARE(tabs.topViewController(), screen);
        QTRY_COMPARE(QRect(screen->imageView()->mapTo(tabs.view(), QPoint()), screen->imageView()->size()), opened);
        QVERIFY(tabs.getGradientView() && tabs.getGradientView()->isTransparent());
    }

    // A push starts to reset the bar to opaque; the post pushed turns it transparent before that
    // reset is over, and the bar stays as the post set it.
    void barStaysTransparentPastTheResetThePushBegan()
    {
        // In manual mode, animations move only when advance is called. The scope guard restores
        // instant mode on every exit, including a failed check.
        platform::Animator::setMode(platform::Animator::Mode::Manual);
        const auto instant = qScopeGuard([] { platform::Animator::setMode(platform::Animator::Mode::Instant); });
        TabNavigationController tabs;
        pushPostWithHeader(tabs, 1);
        // Runs the push's animations through, past the opaque reset the push began, before
        // checking the bar.
        platform::Animator::advance(2.0);
        QVERIFY(tabs.getGradientView() && tabs.getGradientView()->isTransparent());
        QVERIFY(tabs.navigationBar()->appearance().transparent);
        QVERIFY(tabs.contentExtendsUnderBar());
    }

    // An up-and-down wheel over the related strip scrolls the page, not the strip.
    void wheelOverTheRelatedStripScrollsThePage()
    {
        // The related fixture gives the strip a cell to put the wheel over.
        server.routeFile(QStringLiteral("/wp-json/wp/v2/posts?_embed=1&page=1&tags=t1"),
                         "articles/web/related_two.json");
        auto post = makePost();
        post->tags = QStringList{"t1"};
        Detail detail = showDetail(post, {site()});
        platform::CollectionView *strip = detail.screen->relatedCollection();
        QTRY_COMPARE(strip->visibleCells().size(), 1);
        QScrollBar *page = detail.screen->scrollView()->verticalScrollBar();
        QTRY_VERIFY(page->maximum() > 0);
        QWidget *window = detail.navigation->view();
        // The page is scrolled to the bottom first, so turning the wheel upward has room to move
        // it.
        page->setValue(page->maximum());
        const int before = page->value();
        const QPoint overStrip = strip->mapTo(window, strip->rect().center());
        QVERIFY(window->rect().contains(overStrip));
        // A vertical delta of 120 is one standard wheel notch. It must move the page up and leave
        // the strip's horizontal offset at 0.
        turnWheel(window, overStrip, QPoint(0, 120));
        QVERIFY(page->value() < before);
        QCOMPARE(strip->contentOffset().x(), 0);
    }

    // An empty second parameter gives no comment item, so share is the only right bar item.
    void sharingNeedsALink()
    {
        ActivitySheetRecorder sheets;
        auto post = makePost();
        Detail detail = showDetail(post, {site(), QString()});
        QCOMPARE(detail.screen->navigationItem()->rightBarButtonItems(),
                 QList<platform::BarButtonItem *>{detail.screen->shareItem()});
        QVERIFY(tapBarButton(detail.screen, detail.screen->shareItem()));
        QCOMPARE(sheets.last()->items(), QStringList{*post->link});
        // Once the link is removed, tapping share presents nothing, and the sheet count stays at
        // 1.
        post->link.reset();
        QVERIFY(tapBarButton(detail.screen, detail.screen->shareItem()));
        QCOMPARE(sheets.presented.size(), 1);
    }

    // The comment host is a .invalid name, so the requests to it never resolve. The interceptor
    // records them all the same.
    void commentPageIsEscapedAndRequestsOnlyItsHosts()
    {
        ScopedConfig config(
            [](Config::Settings &settings) { settings.disqusHost = QStringLiteral("comments.invalid"); });
        platform::Storyboard::main().registerScreen(QStringLiteral("WebViewController"),
                                                    [] { return new WebViewController; });
        RequestLog requests;
        platform::WebProfile::shared()->setUrlRequestInterceptor(&requests);
        auto post = makePost();
        // The link holds a double quote, a single quote, a closing script tag and a U+2028 line
        // separator. Each of these could end a string or the script if written into the page
        // unescaped.
        post->link =
            QStringLiteral("https://example.org/?p=42\"';</script><script>document.title='owned'</script>\u2028");
        const QString base = server.url(QStringLiteral("/comments/")).toString();
        // The ";demo-site;post-%d" suffix gives the short name, which is prefixed to the
        // configured host, and the identifier pattern, which becomes post-42 for id 42.
        Detail detail = showDetail(post, {site(), QString(), base + QStringLiteral(";demo-site;post-%d")});
        // The share item at the right edge, the comment item to its left.
        QCOMPARE(rightItemsOutermostFirst(detail.navigation.get()),
                 (QList<platform::BarButtonItem *>{detail.screen->shareItem(), detail.screen->commentItem()}));
        QVERIFY(tapBarButton(detail.screen, detail.screen->commentItem()));
        auto *comments = qobject_cast<WebViewController *>(detail.navigation->topViewController());
        QVERIFY(comments);
        QVERIFY(comments->basicMode);
        // The comment screen's only parameter is the base, with the suffix stripped.
        QCOMPARE(comments->params, QStringList{base});
        QTRY_VERIFY(requests.requestedHosts().contains(QStringLiteral("demo-site.comments.invalid")));
        QTRY_VERIFY(comments->loadingCover()->isHidden());
        // The page's own globals are read by a script of the page, which leaves them in the document.
        const QVariantList page =
            evaluate(
                comments->webView(),
                QStringLiteral(
                    "var s=document.createElement('script');s.textContent='var o={page:{}};disqus_config.call(o);"
                    "document.body.dataset.url=o.page.url;document.body.dataset.id=o.page.identifier;';"
                    "document.body.appendChild(s);[document.body.dataset.url,document.body.dataset.id,document.title]"))
                .toList();
        // The page's configuration function gave back the link intact. The title check after it
        // shows the injected script did not run.
        QCOMPARE(page.value(0).toString(), *post->link);
        QCOMPARE(page.value(1).toString(), QStringLiteral("post-42"));
        QVERIFY(page.value(2).toString() != u"owned");
        QCOMPARE(comments->webView()->url(), QUrl(base));
        // QSet::contains with a set is a subset test. Every requested host must be the fixture
        // server or the comment host.
        const QSet<QString> allowed{QStringLiteral("127.0.0.1"), QStringLiteral("demo-site.comments.invalid")};
        QVERIFY2(allowed.contains(requests.requestedHosts()),
                 qPrintable(requests.requestedHosts().values().join(u',')));
        // Detached before requests goes out of scope, so the shared profile holds no pointer to
        // it.
        platform::WebProfile::shared()->setUrlRequestInterceptor(nullptr);

        // A short name that is not a plain name makes no page.
        Detail refused = showDetail(makePost(), {site(), QString(), base + QStringLiteral(";evil.example/x;%d")});
        // A short name with a dot and a slash is refused, so tapping comments pushes nothing.
        QVERIFY(tapBarButton(refused.screen, refused.screen->commentItem()));
        QCOMPARE(refused.navigation->viewControllers().size(), 1);
    }
};

APP_TEST_MAIN(WebScreensTest)
#include "tst_web_screens.moc"
