/*
 * Checks end to end that HTML-escaped text from a WordPress REST site is shown decoded in the list
 * cell, on the post screen's title and byline, and in the body rendered by ArticleWebView.
 * initTestCase registers the storyboard once. The test then serves a one-post first page and an
 * empty second page, opens the list inside a NavigationController, taps the cell, and inspects the
 * PostDetailViewController that gets pushed.
 */
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WebPageDriver.h"
#include "app/startup/MainStoryboard.h"
#include "articles/web/ArticleWebView.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "articles/wordpress/WordpressViewController.h"
#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

class PostTitleTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    void initTestCase() { registerMainStoryboard(); }

    // A title the site sent HTML-escaped reads in the list and on the post's screen as its text
    // does in the post's body; so does the author's name in the byline.
    void escapedTitleReadsAsTheBody()
    {
        // The decoded form expected in every place; the fixture carries the same text
        // HTML-escaped.
        const QString shown = u"Caf\u00E9 & \u201CLinks\u201D"_s;
        server.routeFile(u"/wp-json/wp/v2/posts?_embed=1&page=1"_s, "articles/wordpress/escaped_title.json");
        // Page 2 answers with an empty list, so a request for the next page still gets a reply.
        server.route(u"/wp-json/wp/v2/posts?_embed=1&page=2"_s, "[]");
        auto *list = new WordpressViewController;
        list->params = QStringList{server.url(u"/wp-json/wp/v2/"_s).toString()};
        platform::NavigationController navigation(list);
        navigation.view()->resize(400, 800);
        navigation.view()->show();
        // The strip's placeholder stands alone until the page has come.
        QTRY_VERIFY(list->items().size() == 1 && list->items().first()->id == 8);

        list->collectionView()->layoutIfNeeded();
        // The title is found by scanning every label in the first cell, not through a named
        // accessor.
        const QList<QLabel *> labels = list->collectionView()->cellForItem({0, 0})->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == shown; }));

        QVERIFY(tapCell(list->collectionView(), {0, 0}));
        auto *post = qobject_cast<PostDetailViewController *>(navigation.topViewController());
        QVERIFY(post);
        QCOMPARE(post->nameLabel()->text(), shown);
        QVERIFY2(post->subTitleLabel()->text().startsWith(u"By Ana & Jos\u00E9 O\u2019Neil \u00B7 "_s),
                 qPrintable(post->subTitleLabel()->text()));
        auto *body = post->view()->findChild<ArticleWebView *>();
        QVERIFY(body);
        // Polls because the web view loads asynchronously. The optional chaining yields null until
        // the body element exists.
        QTRY_COMPARE(evaluate(body, u"document.getElementById('body')?.textContent"_s).toString(), shown);
    }
};

APP_TEST_MAIN(PostTitleTest)
#include "tst_web_posttitle.moc"
