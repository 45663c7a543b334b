/*
 * Drives SocialViewController end to end against a local FixtureServer that answers the Facebook
 * Graph, Instagram, Pinterest and Twitter requests with canned pages, then checks the grid layout,
 * paging, error reporting and what taps open. initTestCase points every API root at the server
 * once for the whole run. init clears the request log and registers the canned pages before each
 * test. cleanup waits until no HTTP request is in flight before the navigation stack is destroyed.
 * Each test opens a feed through open(), which builds a fresh NavigationController, and then
 * asserts on the items shown and on the requests the server logged, read back through targetsOn or
 * count.
 */
#include "ActivitySheetRecorder.h"
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "GalleryRecorder.h"
#include "HttpRequestsInFlight.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "ScriptedMediaPlayer.h"
#include "SnackbarRecorder.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "app/PlaceholderScreen.h"
#include "platform/av/MediaPlayerViewController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Storyboard.h"
#include "social/feed/SocialCell.h"
#include "social/feed/SocialViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Graph fields of the Facebook request, with the braces written as %7B and %7D. The tests compare
// logged targets against strings built from this one, so it must equal the controller's query
// character for character.
const QString kFacebookFields =
    u"fields=comments.limit(50).summary(1),likes.limit(0).summary(1),from,picture,message,story,id,created_time,"
    "full_picture,attachments%7Btitle,url_unshimmed,media,media_type,subattachments%7D"_s;
// First Facebook page. The token appears here because openFacebook passes it as the second param.
const QString kFacebookPage1 = u"/v4.0/104958162837/posts/?access_token=TEST_PAGE_TOKEN&date_format=U&"_s
                               + kFacebookFields;
// The paging items of posts.json's "paging"."next".
const QString kFacebookPage2 = kFacebookPage1 + u"&__paging_token=enc_AdB%2Bx%3D&limit=25&until=1565000000"_s;
// First Pinterest page. The token comes from the config that initTestCase sets, not from the tab's
// params.
const QString kPinterestPage1 =
    u"/v1/boards/saltmere/boats/pins/?fields=id,original_link,note,image,media,attribution,created_at,counts&limit=100&"
    "access_token=TEST_PIN_TOKEN"_s;
// Its parameter order and %2C commas differ from page 1. A request for it therefore only appears
// when the controller follows the next address from the first answer rather than rebuilding its
// own query.
const QString kPinterestPage2 =
    u"/v1/boards/saltmere/boats/pins/?access_token=TEST_PIN_TOKEN&fields=id%2Coriginal_link"
    "%2Cnote%2Cimage%2Cmedia%2Cattribution%2Ccreated_at%2Ccounts&limit=100&cursor=LT4xNjU%3D"_s;
// Path prefix that targetsOn and count use to pick out timeline requests from the log.
const QString kTimeline = u"/1.1/statuses/user_timeline.json"_s;
// Path prefix for Facebook post requests, both first and later pages.
const QString kPostsPath = u"/v4.0/104958162837/posts/"_s;

// The user timeline of saltmereharbour at or below maxId.
QString timeline(const QString &maxId = {})
{
    // With no maxId the whole max_id item is left out, which gives the first page. For example,
    // timeline(u"899"_s) puts &max_id=899 between count=20 and trim_user.
    return kTimeline + u"?screen_name=saltmereharbour&count=20"_s
           + (maxId.isEmpty() ? QString() : u"&max_id="_s + maxId)
           + u"&trim_user=false&exclude_replies=true&include_rts=false&contributor_details=true&include_entities=true"
             "&tweet_mode=extended"_s;
}

// One Facebook page of a single post without a next page.
QByteArray lastFacebookPage(const QString &message, const QString &source = {})
{
    // An empty source gives an empty attachment list, which makes a text-only post. Any other
    // source becomes one video attachment whose still picture is /v/still.jpg on the fixture
    // server.
    const QString attachments = source.isEmpty()
                                    ? u"[]"_s
                                    : uR"([{"media": {"source": "%1", "image": {"src": "{{base}}/v/still.jpg",
                                                       "width": 1280, "height": 720}}, "media_type": "video"}])"_s.arg(
                                        source);
    // arg with two arguments fills %1 and %2 in a single pass, so text in the message is not
    // substituted again. The page has no paging key, which is what ends paging after it.
    return uR"({"data": [{"id": "104958162837_2399", "message": "%1", "created_time": 1564900000,
               "from": {"name": "Saltmere Harbour", "id": "104958162837"}, "attachments": {"data": %2}}]})"_s
        .arg(message, attachments)
        .toUtf8();
}

} // namespace

// Each slot runs with one FixtureServer for the whole case. The server's log is cleared in init,
// so the target lists a test compares start with that test's own requests.
class SocialViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Kept for the whole test case so the API roots stay on the fixture server. Tests that need a
    // different root stack their own ScopedConfig on top of it.
    std::unique_ptr<ScopedConfig> settings;
    // Owns the screen stack under test. open() replaces it, which drops the previous stack, and
    // cleanup resets it.
    std::unique_ptr<platform::NavigationController> navigation;

    // A fixture whose pictures and videos are on the fixture server, which answers each picture
    // with a PNG.
    QByteArray localFixture(const QString &name)
    {
        // Rewrites the CDN hosts to {{base}}, so every picture and video in a fixture is fetched
        // from the fixture server.
        static const QRegularExpression mediaHost(
            u"https://[a-z.]+\\.(fbcdn\\.net|cdninstagram\\.com|pinimg\\.com|twimg\\.com)"_s);
        // Captures the path after {{base}} of each .jpg so that it can be routed below.
        static const QRegularExpression picturePath(u"\\{\\{base\\}\\}(/[^\"]+\\.jpg)"_s);
        const QString body =
            QString::fromUtf8(FixtureServer::fixture(u"social/"_s + name)).replace(mediaHost, u"{{base}}"_s);
        for (const QRegularExpressionMatch &match : picturePath.globalMatch(body)) {
            // Hue is the path's hash modulo 360. A given path gets the same colour each time, and
            // different pictures usually differ in the screenshot.
            const QColor color = QColor::fromHsv(int(qHash(match.captured(1)) % 360), 90, 210);
            // Only .jpg paths get a route. Other media paths in a fixture, such as videos, are
            // left unrouted.
            server.route(match.captured(1), pngBytes(color, {160, 120}), 200, "image/png");
        }
        return body.toUtf8();
    }

    // Provider and params are set before the NavigationController is made and shown, because the
    // missing-key checks read the snackbar right after open returns, without waiting. Making a new
    // stack drops the previous one.
    SocialViewController *open(int provider, const QStringList &params, const QSize &size = {390, 844})
    {
        auto *feed = new SocialViewController;
        feed->provider = provider;
        feed->params = params;
        feed->setTitle(u"Harbour"_s);
        navigation = std::make_unique<platform::NavigationController>(feed);
        navigation->view()->resize(size);
        navigation->view()->show();
        return feed;
    }
    SocialViewController *openFacebook(const QSize &size = {390, 844})
    {
        // Provider 1 with the page id and token that kFacebookPage1 expects.
        return open(1, {u"104958162837"_s, u"TEST_PAGE_TOKEN"_s}, size);
    }

    // Hands out the last cell, as scrolling to the end of the grid does.
    static void showLastCell(SocialViewController *feed)
    {
        // Scrolls to the last index. Laying out right away makes the grid hand out that cell
        // before the function returns, which is what asks the controller for the next page.
        feed->collectionView()->scrollToItem({0, int(feed->items().size()) - 1});
        feed->collectionView()->layoutIfNeeded();
    }

    QStringList targetsOn(const QString &path) const
    {
        // Keeps the server's log order and drops targets outside the path, so QCOMPARE against an
        // ordered list also checks the order of requests.
        QStringList targets = server.targets();
        targets.removeIf([&path](const QString &target) { return !target.startsWith(path); });
        return targets;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Instant animations let pushes, presents and layout finish synchronously, so checks can
        // follow taps directly.
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        // Opening a post's page pushes a PlaceholderScreen, whose params the tests read instead of
        // loading the web page.
        platform::Storyboard::main().registerScreen<PlaceholderScreen>(u"WebViewController"_s);
        // All three API roots go to one server; only the Pinterest token comes from config.
        settings = std::make_unique<ScopedConfig>([this](Config::Settings &changed) {
            changed.graphApiRoot = changed.pinterestApiRoot = changed.twitterApiRoot = server.base();
            changed.pinterestAccessToken = u"TEST_PIN_TOKEN"_s;
        });
    }
    void init()
    {
        // Forgets the previous test's requests so that target lists and counts start at zero.
        server.clearLog();
        server.route(kFacebookPage1, localFixture(u"facebook/posts.json"_s));
        // Page 2 holds one post with no paging, so a full Facebook run ends at 6 items.
        server.route(kFacebookPage2, lastFacebookPage(u"The harbour office opens at nine."_s));
        server.route(u"/v4.0/104958162837/picture"_s, pngBytes(Qt::darkBlue, {50, 50}), 200, "image/png");
        server.route(kPinterestPage1, localFixture(u"pinterest/pins.json"_s));
        // A null cursor and next on the second page end Pinterest paging after 2 pins.
        server.route(kPinterestPage2,
                     R"({"data": [{"note": "Splicing", "image": {"original": {"url": "{{base}}/knots.jpg",
                                          "width": 600, "height": 800}}}], "page": {"cursor": null, "next": null}})");
        server.route(timeline(), localFixture(u"twitter/user_timeline.json"_s));
        // The first timeline's last id is 1161249146483789825; the next request asks max_id one
        // lower, ...824. This page's single tweet, id 900, leads to max_id 899.
        server.route(timeline(u"1161249146483789824"_s), R"([{"id_str": "900", "full_text": "Low tide at noon."}])");
        // An empty array is the answer that stops Twitter paging.
        server.route(timeline(u"899"_s), "[]");
        for (const QString &picture : {u"/knots.jpg"_s, u"/v/still.jpg"_s})
            server.route(picture, pngBytes(Qt::darkYellow, {160, 120}), 200, "image/png");
    }
    void cleanup()
    {
        // Waits for every reply to arrive before the screens are destroyed.
        QTRY_VERIFY(!httpRequestsInFlight());
        navigation.reset();
    }

    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("columns");
        // At width 375 there is one column filling the width.
        QTest::newRow("375: one column") << 375 << 375 << 1;
        // At width 1024 the cells are 340 wide, three to a row (1020 of the 1024).
        QTest::newRow("1024: three columns") << 1024 << 340 << 3;
        // Narrower than a normal cell still gives one full-width column rather than zero.
        QTest::newRow("200: still one column") << 200 << 200 << 1;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, cellWidth);
        QFETCH(int, columns);
        SocialViewController *feed = openFacebook({width, 900});
        QTRY_VERIFY(feed->items().size() >= 5); // three columns show the last post, which asks for more
        platform::CollectionView *grid = feed->collectionView();
        grid->layoutIfNeeded();
        QCOMPARE(feed->cellWidth(), cellWidth);
        // One row of columns: side by side, on one top line however tall each post is.
        const QRect first = grid->cellForItem({0, 0})->geometry();
        // Each of the first columns cells has the expected width, shares the first cell's top, and
        // lies to the right of the first cell.
        for (int item = 0; item < columns; ++item) {
            const QRect cell = grid->cellForItem({0, item})->geometry();
            QCOMPARE(cell.width(), cellWidth);
            QCOMPARE(cell.top(), first.top());
            QVERIFY(item == 0 || cell.left() > first.right());
        }
    }

    // Four columns of Instagram posts, two with a one-line caption and two with a longer one: the
    // cards of the row start on one line, however tall each is.
    void cardsOfARowShareOneTopLine()
    {
        QJsonArray posts;
        for (int post = 0; post < 4; ++post) {
            // Ids differ by post index. Posts 0 and 1 get a short caption and posts 2 and 3 a long
            // one, so the row mixes heights.
            posts.append(QJsonObject{
                {u"id"_s, QString::number(17895695668004550LL + post)},
                {u"caption"_s,
                 post < 2
                     ? u"Regatta day."_s
                     : u"Regatta day from the harbour wall, with the lifeboat crew and the brass band on the quay."_s},
                {u"timestamp"_s, u"2019-08-05T10:13:20+0000"_s},
                {u"permalink"_s, u"https://www.instagram.com/p/B0yWZ3kF4a%1/"_s.arg(post)},
                {u"media_url"_s, u"{{base}}/knots.jpg"_s},
                {u"media_type"_s, u"IMAGE"_s},
                {u"username"_s, u"saltmereharbour"_s}});
        }
        // Exact Instagram media query for the account and token that open passes below.
        server.route(
            u"/v4.0/17841400000000000/media?access_token=TEST_IG_TOKEN&date_format=U&fields=caption,id,ig_id,"
            "comments_count,timestamp,permalink,owner%7Bprofile_picture_url,name%7D,media_url,media_type,like_count,"
            "comments,username,children%7Bmedia_url,media_type%7D,thumbnail_url"_s,
            QJsonDocument(QJsonObject{{u"data"_s, posts}}).toJson());
        // Provider 2 at 1280 wide, which the next checks expect to give four columns.
        SocialViewController *feed = open(2, {u"17841400000000000"_s, u"TEST_IG_TOKEN"_s}, {1280, 900});
        QTRY_COMPARE(feed->items().size(), 4);
        platform::CollectionView *grid = feed->collectionView();
        grid->layoutIfNeeded();
        QCOMPARE(feed->metrics.columns(grid), 4);
        const QRect first = grid->cellForItem({0, 0})->geometry();
        // The long-caption cell being taller makes the equal-top check meaningful, since the row
        // is aligned by its top rather than centred.
        QVERIFY(grid->cellForItem({0, 3})->height() > first.height());
        for (int item = 1; item < 4; ++item)
            QCOMPARE(grid->cellForItem({0, item})->y(), first.y());
    }

    void turningFillsCellsForTheNewWidth()
    {
        SocialViewController *feed = openFacebook({390, 844});
        QTRY_COMPARE(feed->items().size(), 5);
        platform::CollectionView *grid = feed->collectionView();
        grid->layoutIfNeeded();
        const int narrowHeight = grid->cellForItem({0, 0})->height();
        // Swapping to landscape must lay out the existing cells again at the new column width.
        navigation->view()->resize(844, 390);
        grid->layoutIfNeeded();
        auto *cell = qobject_cast<SocialCell *>(grid->cellForItem({0, 0}));
        // At 844 wide there are two columns, and the cell records 421 as the width it was sized
        // for.
        QCOMPARE(cell->sizeWithWidth.value_or(0), 421.0); // two columns
        QCOMPARE(cell->width(), 421);
        // The image view keeps 32 points of horizontal inset: 421 - 32 = 389.
        QCOMPARE(cell->imageView()->width(), 421 - 32);
        QVERIFY(cell->height() > narrowHeight);
        // The drawn height equals the one the layout delegate reports for the new width.
        QCOMPARE(cell->height(), feed->sizeForItemAt(grid, {0, 0})->height());
    }

    // Looked at by hand: /tmp/social_feed.png, a Facebook tab on a phone once its pictures came.
    void phoneScreenshot()
    {
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 5);
        // Waits for the picture downloads so the grab shows images and not placeholders.
        QVERIFY(waitUntilQuiet());
        const auto *first = qobject_cast<SocialCell *>(feed->collectionView()->cellForItem({0, 0}));
        // Both the post picture and the author picture have to be loaded before the grab is worth
        // looking at.
        QVERIFY(first && !first->imageView()->image().isNull() && !first->userImageView()->image().isNull());
        navigation->view()->grab().save(u"/tmp/social_feed.png"_s);
    }

    void facebookEndsOnAPageWithoutToken()
    {
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 5);
        // The page counter already points at page 2 once the first page is in.
        QCOMPARE(feed->page(), 2);
        QVERIFY(feed->pageToken()->contains(u"__paging_token=enc_AdB%2Bx%3D"_s));
        QVERIFY(!feed->isFooterHidden());
        showLastCell(feed);
        QTRY_COMPARE(feed->items().size(), 6);
        // Page 2 had no paging, so load-more stops and the footer spinner is hidden.
        QVERIFY(!feed->canLoadMore());
        QVERIFY(feed->isFooterHidden());
        // Showing the last cell again after the end must send no request, as the two-target log
        // below proves.
        showLastCell(feed);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(targetsOn(kPostsPath), QStringList({kFacebookPage1, kFacebookPage2}));
    }

    void twitterPagesUntilAnEmptyPage()
    {
        SocialViewController *feed = open(4, {u"saltmereharbour"_s});
        QTRY_COMPARE(feed->items().size(), 5);
        // The token is the last tweet's own id; the request for the next page subtracts one from
        // it.
        QCOMPARE(feed->pageToken(), u"1161249146483789825"_s);
        showLastCell(feed);
        QTRY_COMPARE(feed->items().size(), 6);
        QVERIFY(feed->canLoadMore());
        showLastCell(feed);
        // The third page, for max_id 899, is empty, which ends paging without adding items.
        QTRY_VERIFY(!feed->canLoadMore());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(feed->items().size(), 6);
        QVERIFY(feed->isFooterHidden());
        QCOMPARE(targetsOn(kTimeline),
                 QStringList({timeline(), timeline(u"1161249146483789824"_s), timeline(u"899"_s)}));
    }

    void pinterestFollowsPageNext()
    {
        SocialViewController *feed = open(3, {u"saltmere/boats"_s});
        // One pin leaves its cell last on the screen, which asks for the next page at once.
        QTRY_COMPARE(feed->items().size(), 2);
        // After page 2 with a null next, nothing more is asked.
        QVERIFY(!feed->canLoadMore());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(targetsOn(u"/v1/boards/"_s), QStringList({kPinterestPage1, kPinterestPage2}));
    }

    // A failed first page says so once, even when a pull fails again under the alert.
    void failedFirstPageAlertsOnce()
    {
        ScopedConfig closed([](Config::Settings &changed) {
            // A closed port makes every Graph request fail to connect.
            changed.graphApiRoot = FixtureServer::closedPortUrl(QString()).toString();
        });
        AlertRecorder alerts;
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(alerts.count(), 1);
        QVERIFY(alerts.last()->message().startsWith(u"We weren't able to connect to the server."_s));
        QVERIFY(feed->isFooterHidden());
        // No page was loaded, so the counter stays on the first page.
        QCOMPARE(feed->page(), 1);
        feed->refresher()->beginRefreshing();
        // A pull to refresh that fails again while the first alert is up must not stack a second
        // alert.
        feed->refreshCalled();
        QTRY_VERIFY(!feed->refresher()->isRefreshing());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(alerts.count(), 1);
        QVERIFY(feed->isFooterHidden());
    }

    // A failed later page shows nothing and keeps its token: the next try asks for the same page.
    void failedLaterPageIsAskedAgain()
    {
        // A 502 answer with an HTML body for the second page.
        server.route(kFacebookPage2, "<html>Bad gateway</html>", 502, "text/html");
        AlertRecorder alerts;
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 5);
        const auto token = feed->pageToken();
        showLastCell(feed);
        QTRY_COMPARE(server.count(kPostsPath), 2);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(alerts.count(), 0);
        // A failed later page leaves the token and page counter as they were, so the next try
        // repeats the same request.
        QCOMPARE(feed->pageToken(), token);
        QCOMPARE(feed->page(), 2);
        // Load-more stays on and the footer stays visible, unlike the failed-first-page case.
        QVERIFY(feed->canLoadMore() && !feed->isFooterHidden());

        server.route(kFacebookPage2, lastFacebookPage(u"The harbour office opens at nine."_s));
        // Asking the data source for the last of five cells is what triggers the retry.
        feed->cellForItemAt(feed->collectionView(), {0, 4});
        QTRY_COMPARE(feed->items().size(), 6);
        // The log shows page 2 twice: the failed request and its retry.
        QCOMPARE(targetsOn(kPostsPath), QStringList({kFacebookPage1, kFacebookPage2, kFacebookPage2}));
    }

    void missingKeyAsksNothing_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("facebook, one argument") << 1 << QStringList{u"104958162837"_s};
        // An empty token counts as missing, just like an absent one.
        QTest::newRow("facebook, empty key") << 1 << QStringList{u"104958162837"_s, QString()};
        QTest::newRow("instagram, one argument") << 2 << QStringList{u"17841400000000000"_s};
    }
    void missingKeyAsksNothing()
    {
        QFETCH(int, provider);
        QFETCH(QStringList, params);
        SnackbarRecorder snackbars;
        SocialViewController *feed = open(provider, params);
        // The warning is shown at once on opening, with its text, OK button and 5-second duration.
        QCOMPARE(snackbars.shown.size(), 1);
        QCOMPARE(snackbars.shown.first().text, u"No API key in config.json!"_s);
        QCOMPARE(snackbars.shown.first().buttonTitle, u"OK"_s);
        QCOMPARE(snackbars.shown.first().durationMs, 5000);
        QVERIFY(feed->isFooterHidden());
        QVERIFY(waitUntilQuiet());
        // Nothing at all reaches the server without a key.
        QCOMPARE(server.targets(), QStringList());
    }

    // A web address that is no WordPress REST address is what tabs of the retired JSON API hold.
    void outdatedApi_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<bool>("alerts");
        // An http address without wp-json is the one case that alerts.
        QTest::newRow("http without wp-json") << u"http://saltmere.example/?json=get_recent_posts"_s << true;
        QTest::newRow("http with wp-json/wp/v2/") << u"https://saltmere.example/wp-json/wp/v2/"_s << false;
        QTest::newRow("no http") << u"saltmereharbour"_s << false;
    }
    // Every row opens provider 4, the timeline, which init routes to an empty array, so a feed
    // that is not alerted finishes after one request.
    void outdatedApi()
    {
        QFETCH(QString, feed);
        QFETCH(bool, alerts);
        server.route(kTimeline, "[]");
        AlertRecorder recorder;
        SocialViewController *screen = open(4, {feed});
        QCOMPARE(recorder.count(), alerts ? 1 : 0);
        if (alerts) {
            QCOMPARE(recorder.last()->title(), u"Outdated API"_s);
            QVERIFY(recorder.last()->message().startsWith(u"You have entered parameters pointing to your JSON API."_s));
            QCOMPARE(recorder.last()->actionTitles(), QStringList{u"OK"_s});
            // An alerted tab gets no refresh control.
            QVERIFY(!screen->refresher());
        }
        QVERIFY(waitUntilQuiet());
        // An alerted tab never asks the timeline.
        QCOMPARE(server.count(kTimeline), alerts ? 0 : 1);
    }

    void missingFeedFailsThePage_data()
    {
        QTest::addColumn<std::optional<QStringList>>("params");
        QTest::addColumn<int>("provider");
        // No params at all, which only the optional field can express.
        QTest::newRow("no arguments") << std::optional<QStringList>() << 1;
        QTest::newRow("empty list") << std::optional<QStringList>(QStringList{}) << 4;
        // Provider 9 has no feed even with a param.
        QTest::newRow("unknown provider") << std::optional<QStringList>(QStringList{u"saltmereharbour"_s}) << 9;
    }
    void missingFeedFailsThePage()
    {
        QFETCH(std::optional<QStringList>, params);
        QFETCH(int, provider);
        LogCapture log;
        AlertRecorder alerts;
        // Built by hand rather than through open() because params here is a std::optional that may
        // be empty, while open takes a QStringList.
        auto *feed = new SocialViewController;
        feed->provider = provider;
        feed->params = params;
        navigation = std::make_unique<platform::NavigationController>(feed);
        navigation->view()->show();
        QTRY_COMPARE(alerts.count(), 1);
        // Each row logs this line and alerts once without sending any request.
        QVERIFY(log.contains(u"Invalid configuration"_s));
        QVERIFY(feed->isFooterHidden());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.targets(), QStringList());
    }

    void refreshDropsTheHeldPage()
    {
        // Holds the page-2 answer so that a refresh can happen while it is still pending.
        server.hold(kFacebookPage2);
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 5);
        showLastCell(feed);
        QTRY_COMPARE(server.count(kPostsPath), 2);
        feed->refresher()->beginRefreshing();
        feed->refreshCalled();
        // The refresh empties items, resets the page counter and token, and shows the footer
        // synchronously, before any answer arrives.
        QVERIFY(feed->items().isEmpty());
        QCOMPARE(feed->page(), 1);
        QVERIFY(!feed->pageToken());
        QVERIFY(!feed->isFooterHidden());
        QTRY_COMPARE(feed->items().size(), 5);
        QVERIFY(!feed->refresher()->isRefreshing());
        // The stale page-2 answer now arrives after the refresh.
        server.release(kFacebookPage2);
        QVERIFY(waitUntilQuiet());
        // It is dropped: the count stays 5 and no extra page-2 request follows.
        QCOMPARE(feed->items().size(), 5);
        QCOMPARE(feed->page(), 2);
        QCOMPARE(targetsOn(kPostsPath), QStringList({kFacebookPage1, kFacebookPage2, kFacebookPage1}));
    }

    void lastCellTwiceAsksOnce()
    {
        server.hold(kFacebookPage2);
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 5);
        // Two requests for the last cell while page 2 is pending must start only one download.
        feed->cellForItemAt(feed->collectionView(), {0, 4});
        feed->cellForItemAt(feed->collectionView(), {0, 4});
        QTRY_COMPARE(server.count(kPostsPath), 2);
        server.release(kFacebookPage2);
        QTRY_COMPARE(feed->items().size(), 6);
        QVERIFY(waitUntilQuiet());
        // After release, still exactly two post requests.
        QCOMPARE(server.count(kPostsPath), 2);
    }

    // A tap on a post's picture plays its video, or else shows its pictures; a tap on its author
    // row or its text opens the post's page instead.
    void choosingPosts()
    {
        ScriptedMediaPlayers players;
        GalleryRecorder galleries;
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 5);
        platform::CollectionView *grid = feed->collectionView();
        grid->layoutIfNeeded();
        // The first fixture post is an album.
        auto *album = qobject_cast<SocialCell *>(grid->cellForItem({0, 0}));
        QTest::mouseClick(album->imageView(), Qt::LeftButton);
        // Tapping its picture presents a gallery of all three album pictures, now on the fixture
        // server.
        QCOMPARE(galleries.presented.size(), 1);
        QCOMPARE(galleries.last()->pictures(),
                 QList<QUrl>({server.url(u"/v/t1.0-9/boat-1.jpg"_s), server.url(u"/v/t1.0-9/boat-2.jpg"_s),
                              server.url(u"/v/t1.0-9/boat-3.jpg"_s)}));

        QTest::mouseClick(album->userLabel(), Qt::LeftButton);
        QCOMPARE(galleries.presented.size(), 1);
        auto *page = qobject_cast<PlaceholderScreen *>(navigation->topViewController());
        QVERIFY(page);
        // The author row opens the post's page, built from the post id.
        QCOMPARE(page->params, QStringList{u"https://www.facebook.com/104958162837_2401"_s});
        navigation->popViewController(false);
        QTest::mouseClick(album->captionView(), Qt::LeftButton);
        // The caption also pushes the post's page, and opens no gallery.
        QCOMPARE(navigation->viewControllers().size(), 2);
        QCOMPARE(galleries.presented.size(), 1);
        navigation->popViewController(false);

        grid->scrollToItem({0, 1});
        grid->layoutIfNeeded();
        // The second post is a video; its cell shows a poster picture.
        auto *video = qobject_cast<SocialCell *>(grid->cellForItem({0, 1})); // the lifeboat video
        QVERIFY(video && video->imageView()->isVisible());
        QTest::mouseClick(video->imageView(), Qt::LeftButton); // its poster picture
        auto *playerScreen = qobject_cast<platform::MediaPlayerViewController *>(feed->presentedViewController());
        QVERIFY(playerScreen);
        // The player gets the fixture's video source rewritten to the server and is told to play
        // once.
        QCOMPARE(players.last()->source(), server.url(u"/v/t42.9040-2/launch.mp4"_s));
        QTRY_COMPARE(players.last()->playCalls, 1);
        QCOMPARE(galleries.presented.size(), 1);
        feed->dismiss(false);
    }

    // A post of text alone opens from its text and its date, as from its author's name.
    void textOnlyPostOpensFromItsWords_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("text") << u"text"_s;
        QTest::newRow("date") << u"date"_s;
        QTest::newRow("name") << u"name"_s;
    }
    void textOnlyPostOpensFromItsWords()
    {
        QFETCH(QString, part);
        // A single text-only post replaces the fixture page, with no paging.
        server.route(kFacebookPage1, lastFacebookPage(u"The harbour office opens at nine."_s));
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 1);
        platform::CollectionView *grid = feed->collectionView();
        grid->layoutIfNeeded();
        auto *cell = qobject_cast<SocialCell *>(grid->cellForItem({0, 0}));
        // With no picture the image view is hidden, so the text, date and name are the only tap
        // targets.
        QVERIFY(cell->imageView()->isHidden());
        QWidget *tapped = part == u"text"_s   ? cell->captionView()
                          : part == u"date"_s ? cell->dateLabel()
                                              : cell->userLabel();
        // The tapped widget needs a non-empty area, or the click below would land on nothing.
        QVERIFY(!tapped->rect().isEmpty());
        QTest::mouseClick(tapped, Qt::LeftButton);
        auto *page = qobject_cast<PlaceholderScreen *>(navigation->topViewController());
        QVERIFY(page);
        QCOMPARE(page->params, QStringList{u"https://www.facebook.com/104958162837_2399"_s});
    }

    // A post's address that is not a web address is neither opened, shared nor played.
    void scriptAddressIsIgnored()
    {
        // A post whose video source is a javascript: address.
        server.route(kFacebookPage1, lastFacebookPage(u"Launch day."_s, u"javascript:alert(1)"_s));
        ScriptedMediaPlayers players;
        GalleryRecorder galleries;
        ActivitySheetRecorder sheets;
        SocialViewController *feed = openFacebook();
        QTRY_COMPARE(feed->items().size(), 1);
        // The item keeps the address as given; the checks are on what taps do with it.
        QCOMPARE(feed->items().first()->videoUrl, u"javascript:alert(1)"_s);
        platform::CollectionView *grid = feed->collectionView();
        grid->layoutIfNeeded();
        auto *cell = qobject_cast<SocialCell *>(grid->cellForItem({0, 0}));
        QTest::mouseClick(cell->userLabel(), Qt::LeftButton);
        QTest::mouseClick(cell->actionShareImage(), Qt::LeftButton);
        // Neither the author row nor the share button opens a page or an activity sheet.
        QCOMPARE(navigation->viewControllers().size(), 1);
        QCOMPARE(sheets.presented.size(), 0);
        QCOMPARE(galleries.presented.size(), 0);

        QTest::mouseClick(cell->captionView(), Qt::LeftButton);
        QCOMPARE(navigation->viewControllers().size(), 1);
        QTest::mouseClick(cell->imageView(), Qt::LeftButton);
        // The picture tap starts no player and falls back to the gallery, which holds only the
        // still picture.
        QVERIFY(players.made.isEmpty());
        QCOMPARE(galleries.presented.size(), 1);
        QCOMPARE(galleries.last()->pictures(), QList<QUrl>{server.url(u"/v/still.jpg"_s)});
    }
};

APP_TEST_MAIN(SocialViewControllerTest)
#include "tst_socialviewcontroller.moc"
