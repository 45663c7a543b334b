/*
 * Tests how taps on links in article text are routed on four screens: post, feed item, video and
 * web page. show builds the chosen screen with a two-link page, pushes it over a plain root and
 * waits until the marker link exists in the loaded page. Each test then clicks the link and checks
 * one Outcome: a web page screen pushed, the page loaded in place, the system opener called, an
 * alert shown, or nothing at all. RequestLog records network requests through the shared web
 * profile, and FixtureServer serves the pages. A second test checks which fields of a mail link
 * reach the system.
 */
#include "AlertRecorder.h"
#include "ExternalOpenerRecorder.h"
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "WebPageDriver.h"
#include "app/startup/MainStoryboard.h"
#include "articles/rss/ItemDetailViewController.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/DetailPage.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "media/video/VideoDetailViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebProfile.h"

#include <QMutex>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

using namespace Qt::StringLiterals;

namespace {

// The addresses the pages ask the network for.
class RequestLog : public QWebEngineUrlRequestInterceptor
{
public:
    // Installed on the shared profile for this object's lifetime. The destructor clears it so the
    // profile keeps no pointer to a destroyed object.
    RequestLog() { platform::WebProfile::shared()->setUrlRequestInterceptor(this); }
    ~RequestLog() override { platform::WebProfile::shared()->setUrlRequestInterceptor(nullptr); }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // The mutex guards the list between recording here and reads in requested.
        QMutexLocker lock(&m_mutex);
        m_requested.append(info.requestUrl());
    }
    // An exact URL match. Checking does not remove anything from the list.
    bool requested(const QUrl &url)
    {
        QMutexLocker lock(&m_mutex);
        return m_requested.contains(url);
    }

private:
    QMutex m_mutex;
    QList<QUrl> m_requested;
};

enum class Screen { Post, FeedItem, Video, WebPage };
// What a tapped link does: a web page screen pushed on the article, the web page screen's own page
// moving on, the system taking it, the system taking nothing (an alert says so), or nothing at all.
enum class Outcome { Pushed, InPlace, System, NotOpened, Nothing };

// The address is HTML-escaped so quotes in it cannot end the href attribute early. Both links are
// 40-pixel blocks, giving clickElement an area to hit.
QString linkedPage(const QString &address)
{
    // A second link, to a mail address, tells when a tap that does nothing has been dealt with.
    return u"<a id=\"link\" href=\"%1\" style=\"display:block;height:40px\">link</a>"
           "<a id=\"marker\" href=\"mailto:marker@saltmere.test\" style=\"display:block;height:40px\">marker</a>"_s.arg(
               address.toHtmlEscaped());
}

} // namespace

Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Outcome)

class ArticleLinksTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // The screen showing page, pushed over a plain screen in a navigation stack on screen.
    struct Shown
    {
        // A plain root sits beneath, so the article screen is second in the stack and a pushed
        // page can sit above it.
        platform::NavigationController navigation{new platform::ViewController};
        platform::ViewController *screen = nullptr;
        platform::WebView *web = nullptr;
    };
    void show(Shown &shown, Screen kind, const QString &page)
    {
        switch (kind) {
        case Screen::Post: {
            // Each case fills only the content field its screen renders. The post also gets an API
            // base address on the fixture server.
            auto *post = new PostDetailViewController;
            post->post = std::make_shared<WPPost>();
            post->post->content = page;
            post->params = QStringList{server.url(u"/wp-json/wp/v2/"_s).toString()};
            shown.screen = post;
            break;
        }
        case Screen::FeedItem: {
            auto *item = new ItemDetailViewController;
            // item holds a value after this assignment, which the arrow access on the next line
            // relies on.
            item->item = platform::FeedItem();
            item->item->contentEncoded = page;
            shown.screen = item;
            break;
        }
        case Screen::Video: {
            auto *video = new VideoDetailViewController;
            video->video = std::make_shared<Video>();
            video->video->description = page;
            shown.screen = video;
            break;
        }
        case Screen::WebPage: {
            // Only the web page screen loads its page from the server; the other screens get the
            // page as text.
            server.route(u"/links"_s, "<html><body>" + page.toUtf8() + "</body></html>", 200, "text/html");
            auto *web = new WebViewController;
            web->params = QStringList{server.url(u"/links"_s).toString()};
            shown.screen = web;
            break;
        }
        }
        shown.navigation.view()->resize(390, 700);
        shown.navigation.view()->show();
        shown.navigation.pushViewController(shown.screen, false);
        // Loads the view, so the web view child exists before it is looked up.
        shown.screen->loadViewIfNeeded();
        // A WebViewController exposes its web view directly. The other screens hold an
        // ArticleWebView among their view's children.
        if (auto *web = qobject_cast<WebViewController *>(shown.screen))
            shown.web = web->webView();
        else
            shown.web = shown.screen->view()->findChild<ArticleWebView *>();
        QVERIFY(shown.web);
        // Waits until the loaded page contains the marker link. The double negation turns the
        // element, or null, into a boolean.
        QTRY_VERIFY(evaluate(shown.web, u"!!document.getElementById('marker')"_s).toBool());
    }

    // The address of the web page screen pushed over the article, if one was.
    static QString pushedPage(const Shown &shown)
    {
        auto *page = qobject_cast<WebViewController *>(shown.navigation.topViewController());
        // Empty when the top screen is not a WebViewController or is the article screen itself,
        // which is how InPlace differs from Pushed. Otherwise it is the first params entry, or
        // empty when params is unset.
        return page && page != shown.screen ? page->params.value_or(QStringList()).value(0) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerMainStoryboard();
        server.route(u"/page"_s, "<html><body>page</body></html>", 200, "text/html");
    }

    // One rule for every screen that shows article text: web links open in the app, mail and
    // phone links go to the system, and nothing else goes anywhere.
    void linksGoWhereTheirSchemeSays_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("systemTakesIt");
        QTest::addColumn<Outcome>("outcome");
        const QList<std::pair<const char *, Screen>> screens{{"post", Screen::Post},
                                                             {"feed item", Screen::FeedItem},
                                                             {"video", Screen::Video},
                                                             {"web page", Screen::WebPage}};
        const QString web = server.url(u"/page"_s).toString();
        // Uses https on the port that closedPortUrl gives. The checks look only at where the link
        // went, not at a loaded page.
        const QString secure = u"https://127.0.0.1:%1/page"_s.arg(FixtureServer::closedPortUrl().port());
        for (const auto &[name, screen] : screens) {
            // On the web page screen a web link moves that screen's own page; on the others it
            // pushes a web page screen.
            const Outcome webOutcome = screen == Screen::WebPage ? Outcome::InPlace : Outcome::Pushed;
            // Names each row as screen and scheme, for example "video, tel".
            const auto row = [name](const char *scheme) -> QTestData & {
                return QTest::addRow("%s, %s", name, scheme);
            };
            row("http") << screen << web << true << webOutcome;
            row("https") << screen << secure << true << webOutcome;
            row("mailto") << screen << u"mailto:desk@saltmere.test"_s << true << Outcome::System;
            row("tel") << screen << u"tel:+15550100"_s << true << Outcome::System;
            // With systemTakesIt false the attempt is still recorded, and then an alert follows.
            row("mailto, nothing takes it") << screen << u"mailto:desk@saltmere.test"_s << false << Outcome::NotOpened;
            row("javascript") << screen << u"javascript:void(0)"_s << true << Outcome::Nothing;
            row("file") << screen << u"file:///etc/hostname"_s << true << Outcome::Nothing;
        }
    }
    void linksGoWhereTheirSchemeSays()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, address);
        QFETCH(bool, systemTakesIt);
        QFETCH(Outcome, outcome);
        ExternalOpenerRecorder opener;
        opener.systemOpens = systemTakesIt;
        AlertRecorder alerts;
        RequestLog requests;
        Shown shown;
        show(shown, screen, linkedPage(address));
        // A failed QVERIFY inside show returns only from show, so the failure is checked here
        // before clicking.
        if (QTest::currentTestFailed())
            return;
        clickElement(shown.web, u"link"_s);

        const QUrl target(address);
        const QUrl marker(u"mailto:marker@saltmere.test"_s);
        switch (outcome) {
        case Outcome::Pushed:
            // Compared with the original string, so the pushed screen must receive the address
            // unchanged.
            QTRY_COMPARE(pushedPage(shown), address);
            break;
        case Outcome::InPlace:
            // InPlace is recognised by a network request for the target address.
            QTRY_VERIFY(requests.requested(target));
            break;
        case Outcome::System:
            QTRY_COMPARE(opener.opened, QList<QUrl>{target});
            break;
        case Outcome::NotOpened:
            QTRY_COMPARE(alerts.count(), 1);
            QCOMPARE(opener.opened, QList<QUrl>{target});
            QVERIFY(alerts.last()->message().startsWith(platform::Strings::localized(u"open_external_failed"_s)));
            break;
        case Outcome::Nothing:
            // Taps are dealt with in turn: once the marker's is, the link's has been.
            clickElement(shown.web, u"marker"_s);
            // Only the marker's mail address reaches the opener. The tapped javascript or file
            // link reached neither the opener nor the network.
            QTRY_COMPARE(opener.opened, QList<QUrl>{marker});
            QVERIFY(!requests.requested(target));
            break;
        }
        // Every outcome except Pushed leaves the article screen on top.
        if (outcome != Outcome::Pushed)
            QCOMPARE(shown.navigation.topViewController(), shown.screen);
        // Only NotOpened may show an alert.
        if (outcome != Outcome::NotOpened)
            QCOMPARE(alerts.count(), 0);
    }

    // A tapped mail link reaches the system with its recipients, subject and body as written, and
    // without any other header field: several mail programs attach the file an "attach" names.
    void mailLinksKeepOnlyTheFieldsOfAMail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("handedOver");
        // The attach or attachment field is dropped whatever its case or position. to, cc, bcc,
        // subject and body stay with their case and percent encoding as written, and several
        // recipients before the question mark stay.
        QTest::newRow("attach") << u"mailto:x@example.test?attach=/etc/passwd&subject=Hi"_s
                                << u"mailto:x@example.test?subject=Hi"_s;
        QTest::newRow("attachment") << u"mailto:x@example.test?subject=Hi&attachment=/etc/passwd"_s
                                    << u"mailto:x@example.test?subject=Hi"_s;
        QTest::newRow("Attach in mixed case")
            << u"mailto:x@example.test?AtTaCh=/etc/passwd&Subject=Hi"_s << u"mailto:x@example.test?Subject=Hi"_s;
        QTest::newRow("several addresses")
            << u"mailto:x@example.test,y@example.test?to=z@example.test&attach=/etc/passwd"_s
            << u"mailto:x@example.test,y@example.test?to=z@example.test"_s;
        QTest::newRow("encoded fields")
            << u"mailto:x@example.test?CC=c%40example.test&bcc=d@example.test&subject=Caf%C3%A9%20%26%20more%3D%2B"
               "&attach=/etc/passwd&BODY=line%0D%0Aline+two%23"_s
            << u"mailto:x@example.test?CC=c%40example.test&bcc=d@example.test&subject=Caf%C3%A9%20%26%20more%3D%2B"
               "&BODY=line%0D%0Aline+two%23"_s;
    }
    void mailLinksKeepOnlyTheFieldsOfAMail()
    {
        QFETCH(QString, address);
        QFETCH(QString, handedOver);
        ExternalOpenerRecorder opener;
        Shown shown;
        show(shown, Screen::Post, linkedPage(address));
        if (QTest::currentTestFailed())
            return;
        clickElement(shown.web, u"link"_s);
        QTRY_COMPARE(opener.opened.size(), 1);
        // FullyEncoded keeps the percent escapes, so the comparison also checks that the encoding
        // reaches the opener as written.
        QCOMPARE(opener.opened.first().toString(QUrl::FullyEncoded), handedOver);
    }
};

APP_TEST_MAIN(ArticleLinksTest)
#include "tst_web_articlelinks.moc"
