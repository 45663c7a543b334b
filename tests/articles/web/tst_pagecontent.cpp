/*
 * Unit tests for the web screen's helpers: WebPageContent::resolve chooses what a screen shows
 * from its params and HTML, WebNavigationPolicy::decide classifies each navigation, CommentPage
 * builds the comments embed from a semicolon-separated configuration and escapes values for
 * scripts, detailHtmlTemplate and packagedStyleSheet build article HTML, and ShareToWebView pushes
 * or opens the last shared item. Data-driven tests keep each accepted and rejected input as its
 * own row. The "local:" marker in rows stands for a file under the bundled local pages, whose real
 * path is computed at run time.
 */
#include "ExternalOpenerRecorder.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "articles/web/DetailHtmlTemplate.h"
#include "articles/web/LocalPages.h"
#include "articles/web/ShareToWebView.h"
#include "articles/web/WebNavigationPolicy.h"
#include "articles/web/WebPageContent.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/CommentPage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using Decision = WebNavigationPolicy::Decision;
using Kind = WebPageContent::Kind;

// Declaring both enums lets them serve as QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Decision)
Q_DECLARE_METATYPE(Kind)

class PageContentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolvesWhatThePageShows_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("html");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("url");
        const QString html = QStringLiteral("<p>hi</p>");
        // HTML keeps its first param as base only when that is a web address; an invalid or file
        // base is dropped to an empty URL while the kind stays Html.
        QTest::newRow("web address") << QStringList{"https://example.com/a.html"} << QString() << Kind::Address
                                     << "https://example.com/a.html";
        QTest::newRow("html with web base")
            << QStringList{"https://example.com/"} << html << Kind::Html << "https://example.com/";
        QTest::newRow("html with invalid base") << QStringList{"not an address"} << html << Kind::Html << "";
        QTest::newRow("html with file base") << QStringList{"file:///etc/"} << html << Kind::Html << "";
        QTest::newRow("html without params") << QStringList() << html << Kind::Html << "";
        // Local pages resolve only from a bare file name that exists; a folder, leading dots, any
        // other scheme or no params give Nothing.
        QTest::newRow("local page") << QStringList{"about.html"} << QString() << Kind::Address << "local:about";
        QTest::newRow("missing local page") << QStringList{"missing.html"} << QString() << Kind::Nothing << "";
        QTest::newRow("folder and page") << QStringList{"Local/about.html"} << QString() << Kind::Nothing << "";
        QTest::newRow("climbing name") << QStringList{"..about.html"} << QString() << Kind::Nothing << "";
        QTest::newRow("script") << QStringList{"javascript:alert(1)"} << QString() << Kind::Nothing << "";
        QTest::newRow("data") << QStringList{"data:text/html,hi"} << QString() << Kind::Nothing << "";
        QTest::newRow("resource") << QStringList{"qrc:/Local/about.html"} << QString() << Kind::Nothing << "";
        QTest::newRow("file") << QStringList{"file:///etc/passwd"} << QString() << Kind::Nothing << "";
        QTest::newRow("no params") << QStringList() << QString() << Kind::Nothing << "";
    }
    void resolvesWhatThePageShows()
    {
        QFETCH(QStringList, params);
        QFETCH(QString, html);
        QFETCH(Kind, kind);
        QFETCH(QString, url);
        const WebPageContent content = WebPageContent::resolve(params, html);
        QCOMPARE(content.kind, kind);
        // The HTML is carried only when the kind is Html; the other kinds must come back with an
        // empty string.
        QCOMPARE(content.html, kind == Kind::Html ? html : QString());
        // The bundled page's location differs per run, so the marker row checks membership, file
        // name and that the file exists instead of a fixed URL.
        if (url == u"local:about") {
            QVERIFY(LocalPages::contains(content.url));
            QCOMPARE(content.url.fileName(), QStringLiteral("about.html"));
            QVERIFY(QFile::exists(content.url.toLocalFile()));
        } else {
            QCOMPARE(content.url, QUrl(url));
        }
    }

    void decidesNavigations_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("external");
        QTest::addColumn<Decision>("decision");
        const QStringList none;
        const QStringList shop{QStringLiteral("shop.example.com")};
        // The third argument to decide is the comments host, whose login-success path asks for a
        // reload; each external entry sends matching hosts outside the app, and an empty entry
        // matches nothing.
        QTest::newRow("no address") << "" << none << Decision::Allow;
        QTest::newRow("sign-in success") << "https://comments.test/next/login-success/?x=1" << none
                                         << Decision::ReloadContent;
        QTest::newRow("local page") << "local:about" << none << Decision::Allow;
        QTest::newRow("other file") << "file:///etc/passwd" << none << Decision::Cancel;
        QTest::newRow("climbing out of local") << "local:../../x.html" << none << Decision::Cancel;
        QTest::newRow("https") << "https://example.com/" << none << Decision::Allow;
        QTest::newRow("http") << "http://example.com/" << shop << Decision::Allow;
        QTest::newRow("external fragment") << "https://shop.example.com/cart" << shop << Decision::OpenExternally;
        QTest::newRow("empty fragment matches nothing")
            << "https://example.com/" << QStringList{QString()} << Decision::Allow;
        // mailto and tel leave the app, while javascript, data, qrc, unknown schemes and files
        // outside the local pages are cancelled; about:blank stays allowed for empty frames.
        QTest::newRow("mail") << "mailto:someone@example.com" << none << Decision::OpenExternally;
        QTest::newRow("phone") << "tel:+15550100" << none << Decision::OpenExternally;
        QTest::newRow("script") << "javascript:alert(1)" << none << Decision::Cancel;
        QTest::newRow("data") << "data:text/html,hi" << none << Decision::Cancel;
        QTest::newRow("resource") << "qrc:/Local/about.html" << none << Decision::Cancel;
        QTest::newRow("unknown scheme") << "itms-apps://app/1" << none << Decision::Cancel;
        QTest::newRow("empty frame") << "about:blank" << none << Decision::Allow;
    }
    void decidesNavigations()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, external);
        QFETCH(Decision, decision);
        QUrl address(url);
        // A "local:" row is resolved against the about page's URL; names ending in 't' gain
        // ".html", so "local:about" becomes about.html beside it, while "local:../../x.html" ends
        // in 'l' and climbs two folders up.
        if (url.startsWith(QLatin1String("local:"))) {
            const QUrl about = *LocalPages::url(QStringLiteral("about"));
            address = about.resolved(QUrl(url.mid(6) + (url.endsWith(u't') ? QStringLiteral(".html") : QString())));
        }
        QCOMPARE(WebNavigationPolicy::decide(address, external, QStringLiteral("comments.test")), decision);
    }

    void commentPageNeedsItsParts_data()
    {
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<bool>("made");
        // The configuration splits on semicolons into base, short name and identifier format;
        // parts past the third are ignored.
        QTest::newRow("three parts") << "https://site.test/;demo-site_1;post-%d" << true;
        QTest::newRow("extra parts ignored") << "https://site.test/;demo;%d;extra" << true;
        QTest::newRow("two parts") << "https://site.test/;demo" << false;
        QTest::newRow("commas") << "https://site.test/,demo,%d" << false;
        // The short name becomes part of a host and a script string, so dots, quotes or an empty
        // name reject the whole configuration.
        QTest::newRow("short name with dot") << "https://site.test/;evil.example;%d" << false;
        QTest::newRow("short name with quote") << "https://site.test/;a'+alert(1)+';%d" << false;
        QTest::newRow("empty short name") << "https://site.test/;;%d" << false;
    }
    void commentPageNeedsItsParts()
    {
        QFETCH(QString, configuration);
        QFETCH(bool, made);
        const auto page = CommentPage::make(configuration, 42, QStringLiteral("https://site.test/?p=42"),
                                            QStringLiteral("comments.test"));
        QCOMPARE(page.has_value(), made);
        // A missing post id or page address makes nothing, whatever the configuration.
        QVERIFY(!CommentPage::make(configuration, std::nullopt, QStringLiteral("https://site.test/"), {}));
        QVERIFY(!CommentPage::make(configuration, 42, std::nullopt, {}));
    }

    void commentPageIsExact()
    {
        const auto page = CommentPage::make(QStringLiteral("https://site.test/base;demo;post-%d-%d"), 42,
                                            QStringLiteral("https://site.test/?p=42"), QStringLiteral("comments.test"));
        QVERIFY(page);
        // The base is the first part as written, without the other parts.
        QCOMPARE(page->baseUrl, QStringLiteral("https://site.test/base"));
        // Every %d in the format takes the post id, so "post-%d-%d" gives "post-42-42", and the
        // short name is placed in front of the comments host in the embed script's address.
        QCOMPARE(
            page->html,
            QStringLiteral(
                "<html><head><meta name=\"viewport\" content=\"width=device-width,initial-scale=1.0\"></head><body>"
                "<div id=\"disqus_thread\"></div><script>var disqus_config = function () {this.page.url = "
                "\"https://site.test/?p=42\"; this.page.identifier = \"post-42-42\"; }; (function() {   var d = "
                "document, s = d.createElement('script'); s.src = 'https://demo.comments.test/embed.js'; "
                "s.setAttribute('data-timestamp', +new Date()); (d.head || d.body).appendChild(s);  })(); "
                "</script> <noscript>Please enable JavaScript to view the <a "
                "href=\"https://comments.test/?ref_noscript\" rel=\"nofollow\">comments powered by "
                "Disqus.</a></noscript></html>"));
    }

    void scriptEscapingLeavesNothingActive()
    {
        const QString hostile = QStringLiteral("a\"b'c\\d</script><e>&f\u2028g\u2029h\ni");
        QCOMPARE(CommentPage::escapedForScript(hostile),
                 QStringLiteral("a\\u0022b\\u0027c\\u005cd\\u003c/script\\u003e\\u003ce\\u003e\\u0026f\\u2028g\\u2029h"
                                "\\u000ai"));
    }

    void templateIsFilledInOnePass()
    {
        // The "%1", "%2" and "%@" inside the inputs survive unchanged, which shows both values are
        // placed in one pass; chained substitution would rewrite the first value's %1 with the
        // second.
        QCOMPARE(detailHtmlTemplate(QStringLiteral("p{margin:%1}"), QStringLiteral("100%@ and %1 %2")),
                 QStringLiteral("<html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
                                "minimum-scale=1, maximum-scale=1, user-scalable=0\" /><style type=\"text/css\">"
                                "p{margin:%1}</style></head><body><p>100%@ and %1 %2</p></body></html>"));
        // The packaged style sheet must load and contain a body rule.
        QVERIFY(packagedStyleSheet().value_or(QString()).contains(QLatin1String("body")));
    }

    void styleSheetLinksTakeTheBrandTint()
    {
        // The override lasts for the ScopedConfig's scope; "#C0FFEE" must come out lowercased as
        // "#c0ffee" at the head of the style sheet.
        ScopedConfig brand([](Config::Settings &settings) { settings.themeTintColor = u"#C0FFEE"_s; });
        const QString styleSheet = packagedStyleSheet().value_or(QString());
        QVERIFY(styleSheet.startsWith(":root { --tint-color: #c0ffee; }"_L1));
        QVERIFY(styleSheet.contains("a { color: var(--tint-color);"_L1));
    }

    void shareActivityOpensTheLastItem_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("withNavigation");
        QTest::addColumn<QString>("opened");
        // With a navigation controller the last item is pushed in a new web screen; without one it
        // is opened outside the app; with no items neither happens.
        QTest::newRow("pushed in the app")
            << QStringList{"https://a.test/1", "https://a.test/2"} << true << "https://a.test/2";
        QTest::newRow("outside without navigation") << QStringList{"https://a.test/1"} << false << "https://a.test/1";
        QTest::newRow("no items") << QStringList() << true << "";
    }
    void shareActivityOpensTheLastItem()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, withNavigation);
        QFETCH(QString, opened);
        // The activity creates its screen by name through the main storyboard, so the factory must
        // be registered first.
        platform::Storyboard::main().registerScreen(QStringLiteral("WebViewController"),
                                                    [] { return new WebViewController; });
        ExternalOpenerRecorder opener;
        platform::NavigationController navigation(new platform::ViewController);
        ShareToWebView activity;
        QVERIFY(!activity.activityImage().isNull());
        // canPerform accepts every row, including an empty item list.
        QVERIFY(activity.canPerform(items));
        if (withNavigation)
            activity.navController = &navigation;
        QSignalSpy finished(&activity, &platform::Activity::finished);
        activity.prepare(items);
        activity.perform();
        QCOMPARE(finished.size(), 1);
        // The activity reports finishing once, with false.
        QCOMPARE(finished.first().first().toBool(), false);
        auto *pushed = qobject_cast<WebViewController *>(navigation.topViewController());
        // The pushed screen's first param is the last item; when nothing was pushed, the top
        // controller is the plain root and the comparison sees an empty string.
        QCOMPARE(pushed ? pushed->params.value_or(QStringList()).value(0) : QString(),
                 withNavigation ? opened : QString());
        QCOMPARE(opener.opened.isEmpty() ? QString() : opener.opened.first().toString(),
                 withNavigation ? QString() : opened);
    }
};

APP_TEST_MAIN(PageContentTest)
#include "tst_pagecontent.moc"
