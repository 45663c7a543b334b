/*
 * Tests the web page screen inside a navigation stack against pages from a local fixture server,
 * covering the loading state, back and forward buttons, link handling, script dialogs, the
 * no-connection panel, basic mode, sharing and bundled local pages. Each test builds a shown
 * screen with showScreen, waits for its loading cover to hide, then drives the page through
 * evaluate and clickElement, which turns a JavaScript bounding box into a real mouse click.
 * AlertAnswerer installs the alert presentation observer for its lifetime, so dialogs raised by
 * page scripts are recorded and answered without a person. cleanup drops the reachability override
 * after every test so an offline state never carries into the next one.
 */
#include "ActivitySheetRecorder.h"
#include "ExternalOpenerRecorder.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "articles/WebViewController.h"
#include "listkit/NoConnectionView.h"
#include "platform/network/Reachability.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/web/WebView.h"

#include <QPushButton>
#include <QSignalSpy>

using platform::AlertController;
using platform::NavigationController;
using platform::Reachability;
using platform::WebView;

namespace {

// Answers every alert as soon as it shows, from the main loop the waiting page runs.
class AlertAnswerer
{
public:
    // Installs one process-wide observer; the destructor clears whatever observer is set, so two
    // live answerers would replace each other.
    explicit AlertAnswerer(QString action, QString typed = {})
    {
        AlertController::setPresentationObserver([this, action, typed](AlertController *alert) {
            // The alert is recorded before anything is typed or triggered, so seen holds what the
            // page asked for, not the answer.
            seen.append({alert->message(), alert->preferredStyle(), alert->actionTitles()});
            // A null typed leaves the field alone, while an empty but non-null string is still
            // written; that is how the "prompt emptied" row clears the field, and the page then
            // receives the prompt's default.
            if (!typed.isNull())
                alert->setTextFieldText(0, typed);
            // The action is triggered on a later turn of the event loop rather than inside the
            // observer, so presentation finishes first; the QPointer turns the call into a no-op
            // if the alert was destroyed meanwhile.
            QPointer<AlertController> guard(alert);
            QMetaObject::invokeMethod(qApp, [guard, action] {
                if (guard)
                    guard->triggerAction(action);
            }, Qt::QueuedConnection);
        });
    }
    // Without this, later alerts would reach a lambda whose captured this points at a destroyed
    // answerer.
    ~AlertAnswerer() { AlertController::setPresentationObserver({}); }

    // Snapshot of one presented alert, used to check message, style and button titles per data
    // row.
    struct Seen
    {
        QString message;
        AlertController::Style style;
        QStringList actions;
    };
    QList<Seen> seen;
};

} // namespace

class WebScreensTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // The title lets tests tell which page is loaded by reading document.title.
    static QByteArray page(const QByteArray &title, const QByteArray &body = {})
    {
        return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    }

    struct Shown
    {
        // The unique_ptr keeps the navigation stack, and the view shown with it, alive for the
        // test's scope; Shown is returned by move.
        std::unique_ptr<NavigationController> navigation;
        WebViewController *screen = nullptr;
        WebView *web() const { return screen->webView(); }
    };

    // A web page screen in a navigation stack, shown, with its first page loaded (or failed).
    Shown showScreen(const QStringList &params, bool basicMode = false, const QString &html = {})
    {
        Shown shown;
        shown.screen = new WebViewController;
        shown.screen->params = params;
        shown.screen->basicMode = basicMode;
        shown.screen->htmlString = html;
        shown.navigation = std::make_unique<NavigationController>(shown.screen);
        // A fixed size keeps the coordinates clickElement computes from page layout inside the
        // visible view.
        shown.navigation->view()->resize(390, 700);
        shown.navigation->view()->show();
        return shown;
    }

    static void waitUntilLoaded(const Shown &shown)
    {
        // Loading counts as finished only once the cover exists and is hidden; QTRY polls until
        // the test timeout, so a page that never ends fails here.
        QTRY_VERIFY(shown.screen->loadingCover() && shown.screen->loadingCover()->isHidden());
    }

    static QVariant evaluate(WebView *view, const QString &script)
    {
        QVariant result;
        bool done = false;
        // The callback arrives asynchronously, so done and result are captured by reference and
        // filled later.
        view->evaluateJavaScript(script, view, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        // QTRY_VERIFY returns from the enclosing function on failure, which cannot compile in a
        // function returning QVariant; the void lambda holds it, and on timeout the result stays
        // an invalid QVariant.
        [&] { QTRY_VERIFY(done); }();
        return result;
    }

    static void clickElement(WebView *view, const QString &id)
    {
        // Clicks 5 pixels inside the element's top-left corner: for a 40px block link at left 8,
        // top 48 the click lands at (13, 53) in view coordinates, which holds because the fixture
        // pages are not scrolled.
        const QVariantList box = evaluate(view, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                               ".getBoundingClientRect();return [r.left+5,r.top+5];})()")
                                                    .arg(id))
                                     .toList();
        // A missing element makes the script throw, so the result is not a two-element list and
        // the test fails here instead of clicking near the origin.
        QCOMPARE(box.size(), 2);
        QTest::mouseClick(view->inputWidget(), Qt::LeftButton, {}, QPoint(box.at(0).toInt(), box.at(1).toInt()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The four links are 40px blocks stacked vertically, so each has its own click point:
        // same-window, target=_blank, mailto and a javascript: link opened in a new window.
        server.route(QStringLiteral("/one"),
                     page("one", "<a id=next href='/two' style='display:block;height:40px'>two</a>"
                                 "<a id=popup target=_blank href='/three' style='display:block;height:40px'>new</a>"
                                 "<a id=mail href='mailto:editor@example.com' style='display:block;height:40px'>m</a>"
                                 "<a id=script target=_blank href='javascript:document.title=\"ran\"' "
                                 "style='display:block;height:40px'>s</a>"),
                     200, "text/html");
        server.route(QStringLiteral("/two"), page("two"), 200, "text/html");
        server.route(QStringLiteral("/three"), page("three"), 200, "text/html");
    }

    // Every test that sets an offline or online override relies on this reset.
    void cleanup() { Reachability::setOverride(std::nullopt); }

    void linksMoveHistoryAndButtons()
    {
        Shown shown = showScreen({server.url(QStringLiteral("/one")).toString()});
        // While the first page loads, the title view is the loading indicator itself; it is
        // removed once loading ends.
        QCOMPARE(shown.screen->navigationItem()->titleView(), static_cast<QWidget *>(shown.screen->loadingIndicator()));
        waitUntilLoaded(shown);
        QVERIFY(!shown.screen->navigationItem()->titleView());
        QCOMPARE(shown.screen->navigationItem()->rightBarButtonItems(),
                 (QList<platform::BarButtonItem *>{shown.screen->backButton(), shown.screen->forwardButton()}));
        QVERIFY(!shown.screen->backButton()->isEnabled());

        // Following a link enables back only after the navigation commits, hence the polling
        // check.
        clickElement(shown.web(), QStringLiteral("next"));
        QTRY_VERIFY(shown.screen->backButton()->isEnabled());
        QCOMPARE(shown.web()->url(), server.url(QStringLiteral("/two")));
        QVERIFY(!shown.screen->forwardButton()->isEnabled());

        // Going back flips the buttons: forward becomes enabled and back disabled on the first
        // page.
        shown.screen->backButton()->trigger();
        QTRY_VERIFY(shown.screen->forwardButton()->isEnabled());
        QCOMPARE(shown.web()->url(), server.url(QStringLiteral("/one")));
        QVERIFY(!shown.screen->backButton()->isEnabled());
    }

    void newWindowLinksStayInTheScreen()
    {
        ExternalOpenerRecorder opener;
        Shown shown = showScreen({server.url(QStringLiteral("/one")).toString()});
        waitUntilLoaded(shown);
        // The javascript: link is clicked first; the check on opener.opened, both here and after
        // the popup, shows it never reached the external opener.
        clickElement(shown.web(), QStringLiteral("script"));
        clickElement(shown.web(), QStringLiteral("mail"));
        QTRY_COMPARE(opener.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:editor@example.com"))});
        // A target=_blank link loads in this same web view, adding a history entry instead of a
        // window.
        clickElement(shown.web(), QStringLiteral("popup"));
        QTRY_COMPARE(shown.web()->url(), server.url(QStringLiteral("/three")));
        QVERIFY(shown.web()->canGoBack());
        QCOMPARE(evaluate(shown.web(), QStringLiteral("document.title")).toString(), QStringLiteral("three"));
        QCOMPARE(opener.opened.size(), 1);
    }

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
        // alert and confirm are expected as action sheets, prompt as an alert with a text field;
        // String() turns each script's result into the document title, so confirm yields "true" or
        // "false" and a cancelled prompt yields "null".
        QTest::newRow("alert") << "(alert('note'), 'done')" << "OK" << QString() << sheet << ok << "done";
        QTest::newRow("confirm ok") << "confirm('note')" << "OK" << QString() << sheet << okCancel << "true";
        QTest::newRow("confirm cancel") << "confirm('note')" << "Cancel" << QString() << sheet << okCancel << "false";
        QTest::newRow("prompt typed") << "prompt('note', 'guess')" << "OK" << "typed" << alert << okCancel << "typed";
        QTest::newRow("prompt emptied") << "prompt('note', 'guess')" << "OK" << "" << alert << okCancel << "guess";
        QTest::newRow("prompt cancel") << "prompt('note', 'guess')" << "Cancel" << "typed" << alert << okCancel << "null";
    }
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
        AlertAnswerer answerer(action, typed);
        // The dialog is raised by a script element the page runs, and its outcome lands in
        // document.title.
        evaluate(shown.web(), QStringLiteral("var s=document.createElement('script');s.textContent=\"document.title=String(%1)\";"
                                             "document.body.appendChild(s);")
                                  .arg(script));
        // The answer arrives on a later loop turn, so the title is polled rather than read once.
        QTRY_COMPARE(evaluate(shown.web(), QStringLiteral("document.title")).toString(), expected);
        // Exactly one dialog must appear per script, and it must carry the page's message.
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().message, QStringLiteral("note"));
        QCOMPARE(int(answerer.seen.first().style), style);
        QCOMPARE(answerer.seen.first().actions, actions);
    }

    void noConnectionPanelRetriesOnceConnected()
    {
        LogCapture log;
        // Offline plus a closed port makes the first load fail, which must end in the panel
        // instead of the loading cover.
        Reachability::setOverride(false);
        Shown shown = showScreen({FixtureServer::closedPortUrl(QStringLiteral("/gone")).toString()});
        QTRY_VERIFY(shown.screen->connectionView());
        QVERIFY(shown.screen->loadingCover()->isHidden());
        // The panel covers the whole screen view.
        QCOMPARE(shown.screen->connectionView()->geometry(), shown.screen->view()->rect());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QStringLiteral("The page could not be loaded code: ")));

        // Still offline: the panel stays as it is.
        NoConnectionView *panel = shown.screen->connectionView();
        // While still offline, Retry keeps the same panel object instead of rebuilding it.
        panel->retryButton()->click();
        QCOMPARE(shown.screen->connectionView(), panel);

        // Clearing the log makes the count below count only the retry's request.
        server.clearLog();
        Reachability::setOverride(true);
        // Retry reads params again, so it loads the new address rather than the one that failed.
        shown.screen->params = QStringList{server.url(QStringLiteral("/two")).toString()};
        panel->retryButton()->click();
        // The panel goes away at the click, before the new load finishes.
        QVERIFY(!shown.screen->connectionView());
        QTRY_COMPARE(shown.web()->url(), server.url(QStringLiteral("/two")));
        QCOMPARE(server.count(QStringLiteral("/two")), 1);
    }

    void basicModeHasNoButtonsNorPull()
    {
        // In basic mode the HTML string is shown with the first param as its base, so the relative
        // image is fetched from the fixture server.
        Shown shown = showScreen({server.url(QStringLiteral("/")).toString()}, true,
                                 QStringLiteral("<p id=p>comments</p><img src='/pixel.png'>"));
        waitUntilLoaded(shown);
        QVERIFY(shown.screen->navigationItem()->rightBarButtonItems().isEmpty());
        // Basic mode also disables pull-to-refresh, not only the bar buttons.
        QVERIFY(!shown.screen->refreshControl()->isEnabled());
        QCOMPARE(evaluate(shown.web(), QStringLiteral("document.getElementById('p').textContent")).toString(),
                 QStringLiteral("comments"));
        QTRY_COMPARE(server.count(QStringLiteral("/pixel.png")), 1);
    }

    void sharesOnlyAWebAddress()
    {
        ActivitySheetRecorder sheets;
        // HTML whose base is not a web address has nothing to share, so share presents no sheet.
        Shown html = showScreen({QStringLiteral("no base")}, false, QStringLiteral("<p>text</p>"));
        waitUntilLoaded(html);
        html.screen->share();
        QVERIFY(sheets.presented.isEmpty());

        Shown web = showScreen({server.url(QStringLiteral("/two")).toString()});
        waitUntilLoaded(web);
        web.screen->share();
        QCOMPARE(sheets.presented.size(), 1);
        // Sharing a web page offers exactly its address as the single item, with no extra
        // activities.
        QCOMPARE(sheets.last()->items(), QStringList{server.url(QStringLiteral("/two")).toString()});
        QVERIFY(sheets.last()->activities().isEmpty());
    }

    void localPagesLoadAndMissingOnesDoNothing()
    {
        // A bare name such as about.html resolves to a bundled local file rather than a web
        // address.
        Shown local = showScreen({QStringLiteral("about.html")});
        waitUntilLoaded(local);
        QVERIFY(local.web()->url().isLocalFile());
        QCOMPARE(evaluate(local.web(), QStringLiteral("document.title")).toString(), QStringLiteral("About"));

        Shown missing = showScreen({QStringLiteral("missing.html")});
        Shown none = showScreen({});
        // Nothing is expected to happen, so the test waits a fixed time and then checks that no
        // load started and the cover was never dismissed.
        QTest::qWait(200);
        QVERIFY(missing.screen->loadingCover()->isVisible());
        QVERIFY(missing.web()->url().isEmpty());
        QVERIFY(none.web()->url().isEmpty());
    }
};

APP_TEST_MAIN(WebScreensTest)
#include "tst_web_screens.moc"
