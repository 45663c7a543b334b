/*
 * Tests platform WebView against local servers: FixtureServer serves routed fixture pages and logs
 * requests, and the two SilentServer members end each connection unanswered, one by closing and
 * one by resetting. shownView and evaluate turn asynchronous steps into waits, so tests read as
 * straight sequences: load a page, run a script, then check signals, the navigation policy's
 * calls, the server's log or the view's state. initTestCase routes the shared pages and first
 * checks that no shared profile exists yet.
 */
#include "FixtureServer.h"
#include "SilentServer.h"
#include "TestEnvironment.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

using platform::NavigationAction;
using platform::WebLoadError;
using platform::WebProfile;
using platform::WebView;

class WebViewTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Ends each connection by closing it without an answer; its address is expected to fail as a
    // lost connection.
    SilentServer closing{SilentServer::Ending::Close};
    // Same, but ending by reset; it is expected to give the same code.
    SilentServer resetting{SilentServer::Ending::Reset};

    // A minimal page whose title tests can read back through document.title.
    static QByteArray page(const QByteArray &title, const QByteArray &body = {})
    {
        return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    }

    // A shown view with its page loaded.
    std::unique_ptr<WebView> shownView(const QString &path)
    {
        auto view = std::make_unique<WebView>();
        view->resize(400, 600);
        view->show();
        // The spy is attached before load, so the one finish is caught however quickly it comes.
        QSignalSpy finished(view.get(), &WebView::navigationFinished);
        view->load(server.url(path));
        // QTRY_COMPARE returns from its enclosing function on failure, which must return void; the
        // lambda gives it one, so a timeout is recorded and the view is still returned.
        [&] { QTRY_COMPARE(finished.size(), 1); }();
        return view;
    }

    static QVariant evaluate(WebView &view, const QString &script)
    {
        QVariant result;
        bool done = false;
        view.evaluateJavaScript(script, &view, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        // The same void-returning wrap; the script's value is read only once the callback has set
        // done.
        [&] { QTRY_VERIFY(done); }();
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs before any WebView exists, so the shared profile must not have been made yet.
        QVERIFY(!WebProfile::isCreated());
        server.route(QStringLiteral("/one"),
                     page("one", "<a id=next href='/two'>two</a>"
                                 "<a id=popup target=_blank href='/three' style='display:block;height:200px'>new</a>"),
                     200, "text/html");
        server.route(QStringLiteral("/two"), page("two"), 200, "text/html");
        server.route(QStringLiteral("/three"), page("three"), 200, "text/html");
        // An empty 404 serves only to count requests for the image.
        server.route(QStringLiteral("/pixel.png"), QByteArray(), 404, "image/png");
    }

    void profileIsHardenedAndMadeOnDemand()
    {
        WebView view;
        // Constructing a view is enough to create the shared profile.
        QVERIFY(WebProfile::isCreated());
        const QWebEngineSettings *settings = WebProfile::shared()->settings();
        QVERIFY(WebProfile::shared()->isOffTheRecord());
        QVERIFY(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::ErrorPageEnabled));
    }

    void linkCommitsThenFinishesAndMovesHistory()
    {
        auto view = shownView(QStringLiteral("/one"));
        QVERIFY(!view->canGoBack());
        QList<NavigationAction> asked;
        view->setNavigationPolicy([&](const NavigationAction &action) {
            asked.append(action);
            return true;
        });
        QStringList events;
        connect(view.get(), &WebView::navigationCommitted, this, [&] { events << QStringLiteral("commit"); });
        connect(view.get(), &WebView::navigationFinished, this, [&] { events << QStringLiteral("finish"); });

        evaluate(*view, QStringLiteral("document.getElementById('next').click()"));
        // The commit must come before the finish, each once.
        QTRY_COMPARE(events, (QStringList{QStringLiteral("commit"), QStringLiteral("finish")}));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().url, server.url(QStringLiteral("/two")));
        QCOMPARE(asked.first().type, NavigationAction::Type::LinkActivated);
        QVERIFY(asked.first().isMainFrame);
        QVERIFY(view->canGoBack());
        QVERIFY(!view->canGoForward());

        view->goBack();
        QTRY_COMPARE(view->url(), server.url(QStringLiteral("/one")));
        QTRY_VERIFY(view->canGoForward());
        // Going back is asked about as well, reported as Other rather than a link activation.
        QCOMPARE(asked.last().type, NavigationAction::Type::Other);
    }

    void cancelledNavigationReportsNothing()
    {
        auto view = shownView(QStringLiteral("/one"));
        QSignalSpy failed(view.get(), &WebView::provisionalNavigationFailed);
        QSignalSpy committed(view.get(), &WebView::navigationCommitted);
        bool asked = false;
        // Records that it was asked, then returns false, cancelling the navigation.
        view->setNavigationPolicy([&](const NavigationAction &) { return !(asked = true); });
        evaluate(*view, QStringLiteral("document.getElementById('next').click()"));
        QTRY_VERIFY(asked);
        // A later load shows the cancelled one never turned into an event.
        view->setNavigationPolicy({});
        QSignalSpy finished(view.get(), &WebView::navigationFinished);
        view->reload();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(failed.size(), 0);
        // Only the reload committed: the cancelled link gave neither a failure nor a commit.
        QCOMPARE(committed.size(), 1);
        QCOMPARE(view->url(), server.url(QStringLiteral("/one")));
    }

    void newWindowLinkIsOnlyReported()
    {
        auto view = shownView(QStringLiteral("/one"));
        QSignalSpy requested(view.get(), &WebView::newWindowRequested);
        const QVariantList box =
            evaluate(
                *view,
                QStringLiteral(
                    "(function(){var r=document.getElementById('popup').getBoundingClientRect();return [r.left+10,r.top+10];})()"))
                .toList();
        QCOMPARE(box.size(), 2);
        // A real mouse click 10 px inside the popup link's box; the link is a 200-high block, so
        // the point lands on it.
        QTest::mouseClick(view->inputWidget(), Qt::LeftButton, {}, QPoint(box.at(0).toInt(), box.at(1).toInt()));
        QTRY_COMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().value<NavigationAction>().url, server.url(QStringLiteral("/three")));
        // The view itself stays on /one.
        QCOMPARE(view->url(), server.url(QStringLiteral("/one")));
    }

    void scrollBarFollowsThePage()
    {
        // A page 3000 px tall, so the view can scroll well past 500.
        server.route(QStringLiteral("/tall"), page("tall", "<div style='height:3000px'></div>"), 200, "text/html");
        auto view = shownView(QStringLiteral("/tall"));
        evaluate(*view, QStringLiteral("window.scrollTo(0, 500)"));
        // The page's scroll to 500 reaches the view's scroll bar.
        QTRY_COMPARE(view->verticalScrollBar()->value(), 500);
        QCOMPARE(view->scrollPosition().y(), 500.0);
        QVERIFY(view->verticalScrollBar()->maximum() > 2000);
        // And the other way: moving the bar scrolls the page to 100.
        view->verticalScrollBar()->setValue(100);
        QTRY_COMPARE(view->scrollPosition().y(), 100.0);
    }

    void scriptPanelsAnswerThePage_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("answerLater");
        QTest::addColumn<QString>("expected");
        // alert gives undefined, so the comma expression yields the string after it.
        QTest::newRow("alert") << "(alert('hi'), 'after alert')" << false << "after alert";
        QTest::newRow("confirm yes") << "confirm('sure?') ? 'yes' : 'no'" << false << "yes";
        QTest::newRow("confirm later") << "confirm('sure?') ? 'yes' : 'no'" << true << "yes";
        QTest::newRow("prompt") << "prompt('name?', 'x')" << false << "typed x";
        QTest::newRow("prompt later") << "prompt('name?', 'x')" << true << "typed x";
    }
    void scriptPanelsAnswerThePage()
    {
        QFETCH(QString, script);
        QFETCH(bool, answerLater);
        QFETCH(QString, expected);
        auto view = shownView(QStringLiteral("/one"));
        QStringList messages;
        // Answering later runs the answer from the main loop while the page waits for it.
        auto answer = [answerLater](std::function<void()> reply) {
            if (answerLater)
                QMetaObject::invokeMethod(qApp, std::move(reply), Qt::QueuedConnection);
            else
                reply();
        };
        view->setScriptPanels(
            [&](const QString &message, std::function<void()> done) {
                messages << message;
                answer(std::move(done));
            },
            [&](const QString &message, std::function<void(bool)> done) {
                messages << message;
                // confirm is always answered yes.
                answer([done] { done(true); });
            },
            [&](const QString &message, const QString &defaultText, std::function<void(std::optional<QString>)> done) {
                messages << message;
                // prompt answers "typed " plus its default text, so the default "x" gives "typed
                // x".
                answer([done, defaultText] { done(QStringLiteral("typed ") + defaultText); });
            });
        // Panels come from the page's own scripts, so run it there.
        evaluate(*view,
                 QStringLiteral("var s=document.createElement('script');s.textContent=\"document.title=String(%1)\";"
                                "document.body.appendChild(s);")
                     .arg(script.replace(u'"', QStringLiteral("\\\""))));
        // Each script sets document.title to its result, so polling the title shows when the page
        // has its answer.
        QTRY_COMPARE(evaluate(*view, QStringLiteral("document.title")).toString(), expected);
        // Exactly one panel was opened for each script.
        QCOMPARE(messages.size(), 1);
    }

    // A view taken down while its page waits for a panel's answer (a tab switch, a configuration
    // reload): the wait ends as cancelled, the page goes once the engine is done with it (before a
    // profile of the view's own), and an answer that comes later reaches nothing.
    void viewRemovedWhileAPanelIsOpen_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("ownProfile");
        QTest::newRow("alert") << "alert('a')" << false;
        QTest::newRow("confirm") << "confirm('c')" << false;
        QTest::newRow("prompt") << "prompt('p', 'x')" << false;
        QTest::newRow("prompt, own profile") << "prompt('p', 'x')" << true;
    }
    void viewRemovedWhileAPanelIsOpen()
    {
        QFETCH(QString, script);
        QFETCH(bool, ownProfile);
        // A null profile leaves the view on the shared profile; in the other case a fresh profile
        // is handed over.
        auto *view = new WebView(nullptr, ownProfile ? new QWebEngineProfile : nullptr);
        view->show();
        QSignalSpy finished(view, &WebView::navigationFinished);
        view->load(server.url(QStringLiteral("/one")));
        QTRY_COMPARE(finished.size(), 1);
        // Weak pointers to the page and its profile show when each is destroyed.
        const QPointer<QWebEnginePage> page = view->findChild<QWebEnginePage *>();
        const QPointer<QWebEngineProfile> profile = page->profile();
        int panels = 0;
        std::function<void()> lateAnswer;
        // The view goes from the main loop the waiting page runs, as a tab switch would take it.
        auto removeView = [&](std::function<void()> answer) {
            ++panels;
            lateAnswer = std::move(answer);
            QMetaObject::invokeMethod(
                qApp, [&view] { delete std::exchange(view, nullptr); }, Qt::QueuedConnection);
        };
        view->setScriptPanels([&](const QString &, std::function<void()> done) { removeView(done); },
                              [&](const QString &, std::function<void(bool)> done) {
                                  removeView([done] { done(true); });
                              },
                              [&](const QString &, const QString &, std::function<void(std::optional<QString>)> done) {
                                  removeView([done] { done(QStringLiteral("late")); });
                              });
        // setTimeout defers the panel until the evaluated script has finished, so evaluate gets
        // its answer before the page starts waiting.
        evaluate(*view, QStringLiteral("var s=document.createElement('script');"
                                       "s.textContent=\"setTimeout(function(){%1},0)\";document.body.appendChild(s);")
                            .arg(script));
        // Waits until the engine has let the page go.
        QTRY_VERIFY(!page);
        QCOMPARE(panels, 1);
        QVERIFY(!view);
        // An own profile is destroyed with the page; the shared one stays.
        QCOMPARE(profile.isNull(), ownProfile);
        lateAnswer();
    }

    void failuresBeforeCommitCarryConnectivityCodes_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<int>("code");
        // A refused connection gives the general code Other; only a connection that was accepted
        // and then ended without an answer counts as lost.
        QTest::newRow("refused connection") << FixtureServer::closedPortUrl() << int(WebLoadError::Other);
        QTest::newRow("closed without an answer")
            << closing.url(QStringLiteral("/closed")) << int(WebLoadError::NetworkConnectionLost);
        QTest::newRow("reset without an answer")
            << resetting.url(QStringLiteral("/reset")) << int(WebLoadError::NetworkConnectionLost);
    }
    void failuresBeforeCommitCarryConnectivityCodes()
    {
        QFETCH(QUrl, url);
        QFETCH(int, code);
        WebView view;
        QSignalSpy failed(&view, &WebView::provisionalNavigationFailed);
        QSignalSpy committed(&view, &WebView::navigationCommitted);
        view.load(url);
        QTRY_COMPARE(failed.size(), 1);
        // The error arrives as a WebLoadError in the signal's first argument.
        const auto error = failed.first().first().value<WebLoadError>();
        QCOMPARE(error.code, code);
        // Every failure here carries a description and the address that failed.
        QVERIFY(!error.description.isEmpty());
        QCOMPARE(error.url, url);
        QCOMPARE(committed.size(), 0);
        // No commit happened, so the view shows either no address or the one that failed.
        QVERIFY(view.url().isEmpty() || view.url() == url);
    }

    void htmlBaseIsUsedOnlyForWebAddresses_data()
    {
        QTest::addColumn<QUrl>("base");
        QTest::addColumn<bool>("fetchesFromBase");
        QTest::newRow("http base") << server.url(QStringLiteral("/dir/")) << true;
        QTest::newRow("file base") << QUrl(QStringLiteral("file:///tmp/")) << false;
        QTest::newRow("no base") << QUrl() << false;
    }
    void htmlBaseIsUsedOnlyForWebAddresses()
    {
        QFETCH(QUrl, base);
        QFETCH(bool, fetchesFromBase);
        // Clears the request log so the count below sees only this row's load.
        server.clearLog();
        WebView view;
        QSignalSpy finished(&view, &WebView::navigationFinished);
        view.setNavigationPolicy([](const NavigationAction &action) { return action.url.scheme() != u"data"; });
        view.loadHtml(QStringLiteral("<img src='../pixel.png'>"), base);
        QTRY_COMPARE(finished.size(), 1);
        // '../pixel.png' against /dir/ resolves to /pixel.png on the fixture server; a file base
        // or none leads to no request there.
        QCOMPARE(server.count(QStringLiteral("/pixel.png")), fetchesFromBase ? 1 : 0);
        // Only the web base becomes the view's address.
        QCOMPARE(view.url().scheme() == u"http", fetchesFromBase);
    }

    void formSentWhileLoadingCommitsAgain()
    {
        // An order form that sends itself while its page is still loading, answered by a redirect.
        server.route(QStringLiteral("/autosend"),
                     page("autosend", "<form id=f method=post action='/sent'></form>"
                                      "<script>document.getElementById('f').submit();</script>"),
                     200, "text/html");
        FixtureServer::Reply redirect;
        redirect.status = 302;
        redirect.contentType = "text/html";
        // The post to /sent is redirected to /two.
        redirect.headers = {{"Location", "/two"}};
        server.route(QStringLiteral("/sent"), redirect);
        WebView view;
        QStringList committedPaths;
        connect(&view, &WebView::navigationCommitted, this, [&] { committedPaths << view.url().path(); });
        view.load(server.url(QStringLiteral("/autosend")));
        // The redirected page must still commit, though the post began before /autosend had
        // finished loading.
        QTRY_VERIFY(committedPaths.contains(QStringLiteral("/two")));
    }

    void ownProfileCookiesAndUserScripts()
    {
        server.route(QStringLiteral("/framed"), page("framed", "<iframe src='/two'></iframe>"), 200, "text/html");
        QPointer<QWebEngineProfile> own = WebProfile::create();
        auto view = std::make_unique<WebView>(nullptr, own);
        // WebProfile::create gives the same settings checked on the shared profile: off the record
        // and no script-opened windows.
        QVERIFY(own->isOffTheRecord());
        QVERIFY(!own->settings()->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
        // The own profile keeps its own cookie store, apart from the shared one.
        QVERIFY(view->cookieStore() != WebProfile::shared()->cookieStore());

        view->addUserScript(QStringLiteral("document.body.setAttribute('data-touched', 'yes');"),
                            WebView::ScriptFrames::MainFrameOnly);
        QSignalSpy finished(view.get(), &WebView::navigationFinished);
        server.clearLog();
        // As a screen shows it: the profile's network starts, and the cookie store answers.
        view->show();
        view->load(server.url(QStringLiteral("/framed")), {QNetworkCookie("shop", "harbour")});
        QTRY_COMPARE(finished.size(), 1);
        // After clearLog the first request is the page itself, which carries the cookie handed to
        // load.
        QCOMPARE(server.requests().first().header("Cookie"), QByteArray("shop=harbour"));
        QTRY_COMPARE(evaluate(*view, QStringLiteral("document.body.dataset.touched")).toString(),
                     QStringLiteral("yes"));
        // Waits for the iframe's own fetch of /two before its document is read.
        QTRY_COMPARE(server.count(QStringLiteral("/two")), 1);
        QCOMPARE(evaluate(*view, QStringLiteral("String(document.querySelector('iframe').contentDocument.body"
                                                ".dataset.touched)"))
                     .toString(),
                 QStringLiteral("undefined"));

        // The profile goes with the view, after its page.
        view.reset();
        QVERIFY(!own);
    }
};

APP_TEST_MAIN(WebViewTest)
#include "tst_web_view.moc"
