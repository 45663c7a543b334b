/*
 * Exercises the video list screen against a local FixtureServer, with the YouTube and Vimeo API
 * roots pointed at it for the whole test case. init routes the exact request paths a test expects
 * to fixture files, and the helpers in the anonymous namespace rebuild those paths so that
 * listTargets, which keeps only video-service and posts requests in the order they were made, can
 * be compared with them. Each test opens a list through open(), which sets the provider flags and
 * params and shows it inside a navigation controller. It then waits on items, request logs, the
 * footer, or the alert and snackbar recorders. cleanup waits until no HTTP request is in flight
 * before destroying the navigation stack.
 */
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "HeldSegue.h"
#include "HttpRequestsInFlight.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "SnackbarRecorder.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "listkit/cells/PostCellImmersive.h"
#include "media/MediaScreens.h"
#include "media/video/VideoDetailViewController.h"
#include "media/video/VideoViewController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// Both values come from SecretMarkers and are used twice: handed to the list as a parameter or
// config, and appended to the expected request paths, so the comparisons only match if the list
// sends the same value.
const QString kKey = SecretMarkers::youtubeKey;
const QString kToken = SecretMarkers::vimeoAccessToken;
const QString kChannel = u"UCsaltmereHarbourTV00001"_s;
const QString kPosts = u"/wp-json/wp/v2/posts"_s;

// Routes and comparisons match the whole target string, so the parameter order here must equal the
// list's own. For example, youtubeSearch("q=x") gives
// "/youtube/v3/search?part=snippet&q=x&maxResults=20&key=" followed by kKey.
QString youtubeSearch(const QString &query)
{
    return u"/youtube/v3/search?part=snippet&"_s + query + u"&maxResults=20&key="_s + kKey;
}

// With the default empty token the path ends in "&pageToken=" with nothing after it, which is the
// first page. Passing a token gives the path of a following page.
QString channelPage(const QString &token = {})
{
    return youtubeSearch(u"channelId="_s + kChannel + u"&type=video&order=date"_s) + u"&pageToken="_s + token;
}

// The live tab always asks with an empty page token, so only its first page has a route.
QString livePage()
{
    return youtubeSearch(u"channelId="_s + kChannel + u"&type=video&eventType=live"_s) + u"&pageToken="_s;
}

// encodedQuery must already be percent-encoded, because the server matches the literal target.
// Here type comes before channelId, the reverse of channelPage.
QString searchPage(const QString &encodedQuery)
{
    return youtubeSearch(u"type=video&channelId="_s + kChannel + u"&q="_s + encodedQuery) + u"&pageToken="_s;
}

// For example, vimeoPage(2) gives "/vimeo/users/55/videos?per_page=20&page=2&access_token="
// followed by kToken. Pages count from 1.
QString vimeoPage(int page)
{
    return u"/vimeo/users/55/videos?per_page=20&page=%1&access_token="_s.arg(page) + kToken;
}

// For example, postsPage(1) gives "/wp-json/wp/v2/posts?_embed=1&page=1".
QString postsPage(int page)
{
    return kPosts + u"?_embed=1&page="_s + QString::number(page);
}

// Fixture names are relative to the fixture tree, so every name used with routeFile here lives
// under media/video.
QString fixture(const QString &name)
{
    return u"media/video/"_s + name;
}

} // namespace

// One server, config and navigation stack are shared by all test functions. init and cleanup reset
// the server log and the shown screen between them.
class VideoViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Created once in initTestCase and kept for the whole test case, so every test sees the API
    // roots pointed at server.
    std::unique_ptr<ScopedConfig> settings;
    // Owns the shown stack. Each open() replaces it, and cleanup resets it.
    std::unique_ptr<platform::NavigationController> navigation;

    // The WordPress API root is passed as a list's first parameter.
    QString site() const { return server.base() + u"/wp-json/wp/v2/"_s; }

    // A video list of the given provider type inside a navigation stack, shown at size.
    VideoViewController *open(const QString &type, const QStringList &params, const QSize &size = {390, 844})
    {
        auto *list = new VideoViewController;
        // Only these two strings set a flag. Any other type, such as "youtube", leaves both false,
        // and the list treats it as YouTube.
        list->isWordpress = type == u"wordpress_video"_s;
        list->isVimeo = type == u"vimeo"_s;
        list->params = params;
        // Assigning a new unique_ptr destroys any stack left from an earlier open() in the same
        // test.
        navigation = std::make_unique<platform::NavigationController>(list);
        navigation->view()->resize(size);
        navigation->view()->show();
        return list;
    }

    // What the list asked of the video services, in order; pictures and attachments left out.
    QStringList listTargets() const
    {
        // The server log also holds thumbnail and media?parent= requests. media?parent= targets do
        // not start with kPosts, so they are dropped along with the pictures.
        QStringList targets = server.targets();
        targets.removeIf([](const QString &target) {
            return !target.startsWith(u"/youtube/"_s) && !target.startsWith(u"/vimeo/"_s) && !target.startsWith(kPosts);
        });
        return targets;
    }

    static void scrollToEnd(VideoViewController *list)
    {
        // Bringing the last cell on screen is what makes the list hand it out, and in these tests
        // that asks for the next page.
        list->collectionView()->scrollToItem({0, int(list->items().size()) - 1});
    }

    static void search(VideoViewController *list, const QString &text)
    {
        // Both steps go through the UI: tapping the bar's search button, then typing into the
        // search bar it shows.
        QVERIFY(tapBarButton(list, list->searchButton()));
        QVERIFY(typeSearch(list->searchBar(), text));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Instant mode lets bar changes and pushes take effect without waiting for animations.
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        // Only the API roots and the Vimeo token are changed. The YouTube key travels in each
        // list's params instead.
        settings = std::make_unique<ScopedConfig>([this](Config::Settings &changed) {
            changed.youtubeApiRoot = server.base() + u"/youtube/v3/"_s;
            changed.vimeoApiRoot = server.base() + u"/vimeo"_s;
            changed.vimeoAccessToken = kToken;
        });
        // Registers the media screens with the storyboard.
        registerMediaScreens();
        // The detail screen is made and handed its video, but never shown.
        platform::Storyboard::main().registerSegue(u"showVideo"_s, u"VideoDetailViewController"_s,
                                                   platform::Storyboard::kind<HeldSegue>());
    }
    // clearLog makes each test's listTargets start empty. The routes cover both channel pages,
    // both Vimeo pages, an empty playlistItems answer, the attachments of posts 21 to 23, and
    // three thumbnails.
    void init()
    {
        server.clearLog();
        server.routeFile(channelPage(), fixture(u"youtube_channel_1.json"_s));
        server.routeFile(channelPage(u"CAMQAA"_s), fixture(u"youtube_channel_2.json"_s));
        server.routeFile(vimeoPage(1), fixture(u"vimeo_page_1.json"_s));
        server.routeFile(vimeoPage(2), fixture(u"vimeo_page_2.json"_s));
        server.route(u"/youtube/v3/playlistItems"_s, "{\"items\":[]}");
        for (const int post : {21, 22, 23}) {
            server.routeFile(u"/wp-json/wp/v2/media?parent=%1"_s.arg(post), fixture(u"media_%1.json"_s.arg(post)));
        }
        // The hue comes from the name's hash modulo 360, so each picture gets its own colour in 0
        // to 359.
        for (const QString &picture : {u"chan1video1"_s, u"chan1video2"_s, u"chan1video3"_s}) {
            server.route(u"/thumbs/%1.png"_s.arg(picture),
                         pngBytes(QColor::fromHsv(qHash(picture) % 360, 110, 210), {480, 270}), 200, "image/png");
        }
    }
    void cleanup()
    {
        // Waiting first means no answer arrives after the controller it was meant for is gone.
        QTRY_VERIFY(!httpRequestsInFlight());
        navigation.reset();
    }

    // The params hold only the channel and kind, with no third entry for the key. So the list
    // shows the snackbar and sends no request at all.
    void missingKeyShowsTheSnackbarAndAsksNothing()
    {
        SnackbarRecorder snackbars;
        VideoViewController *list = open(u"youtube"_s, {kChannel, u"channel"_s});
        QCOMPARE(snackbars.shown.size(), 1);
        QCOMPARE(snackbars.shown.first().text, u"No API key in config.json, please update your config.json file"_s);
        QCOMPARE(snackbars.shown.first().buttonTitle, u"OK"_s);
        QCOMPARE(snackbars.shown.first().durationMs, 5000);
        // The list is allowed to settle before checking that nothing was requested.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(listTargets(), QStringList());
        QVERIFY(list->items().isEmpty());
        QVERIFY(list->isFooterHidden());
    }

    // Only a playlist source has no search. Channel and Vimeo sources get one search button and
    // nothing else on the right.
    void searchIsOfferedUnlessThePlaylistIsShown_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<bool>("offered");
        QTest::newRow("playlist") << u"youtube"_s << QStringList{u"PLharbour"_s, u"playlist"_s, kKey} << false;
        QTest::newRow("channel") << u"youtube"_s << QStringList{kChannel, u"channel"_s, kKey} << true;
        QTest::newRow("vimeo") << u"vimeo"_s << QStringList{u"55"_s, u"user"_s} << true;
    }
    void searchIsOfferedUnlessThePlaylistIsShown()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, params);
        QFETCH(bool, offered);
        VideoViewController *list = open(type, params);
        QCOMPARE(list->search() != nullptr, offered);
        const auto buttons = list->navigationItem()->rightBarButtonItems();
        QCOMPARE(buttons.size(), offered ? 1 : 0);
        if (offered)
            QCOMPARE(buttons.first(), list->searchButton());
        // Every row still asks for its first page, whether or not search is offered.
        QTRY_VERIFY(!listTargets().isEmpty());
    }

    // A search looks through the whole channel, with its text as one query value.
    void searchingALiveTabSearchesTheChannel()
    {
        // The live tab's first page is answered with a two-video fixture, which the next line's
        // item count depends on.
        server.routeFile(livePage(), fixture(u"youtube_channel_2.json"_s));
        // "a b&key=y" must go out as "a%20b%26key%3Dy": the space becomes %20, & becomes %26 and =
        // becomes %3D, so the text cannot add a second key parameter.
        server.routeFile(searchPage(u"a%20b%26key%3Dy"_s), fixture(u"youtube_search.json"_s));
        VideoViewController *list = open(u"youtube"_s, {kChannel, u"live"_s, kKey});
        QTRY_COMPARE(list->items().size(), 2);
        QCOMPARE(listTargets(), QStringList{livePage()});
        // The log is cleared so only the search request is compared.
        server.clearLog();
        search(list, u"a b&key=y"_s);
        QTRY_COMPARE(list->items().size(), 1);
        QCOMPARE(listTargets(), QStringList{searchPage(u"a%20b%26key%3Dy"_s)});
        QCOMPARE(list->items().first()->youtubeId, u"findvideo01"_s);
        QCOMPARE(list->query(), u"a b&key=y"_s);
        // While a query is active, the search bar takes the title's place.
        QCOMPARE(list->navigationItem()->titleView(), list->searchBar());
    }

    void pagingStopsAtTheLastPage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("titles");
        // The YouTube row expects five titles over two channel pages, and the Vimeo row expects
        // three over two Vimeo pages. Both lists must stop after their second page.
        QTest::newRow("youtube: until no token")
            << u"youtube"_s << QStringList{kChannel, u"channel"_s, kKey}
            << QStringList{channelPage(), channelPage(u"CAMQAA"_s)}
            << QStringList{u"Boats at first light"_s, u"Nets on the wall"_s, u"Gulls over the quay"_s,
                           u"Lifeboat drill"_s, u"Winter swim"_s};
        QTest::newRow("vimeo: until no next page")
            << u"vimeo"_s << QStringList{u"55"_s, u"user"_s} << QStringList{vimeoPage(1), vimeoPage(2)}
            << QStringList{u"Tide coming in"_s, u"Kites on the beach"_s, u"Harbour lights"_s};
    }
    void pagingStopsAtTheLastPage()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, params);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, titles);
        // At 300 points tall, only the first cells fit, so the last one is handed out only after
        // scrolling.
        VideoViewController *list = open(type, params, {390, 300});
        QTRY_VERIFY(!list->items().isEmpty());
        // The last cell handed out asks for the next page.
        for (int round = 0; round < pages.size() && list->canLoadMore(); ++round) {
            scrollToEnd(list);
            QVERIFY(waitUntilQuiet());
        }
        QVERIFY(!list->canLoadMore());
        QVERIFY(list->isFooterHidden());
        // One more scroll after the last page must not send a request, which the exact comparison
        // with pages checks.
        scrollToEnd(list);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(listTargets(), pages);
        QStringList shown;
        for (const auto &video : list->items())
            shown.append(video->title.value_or(QString()));
        QCOMPARE(shown, titles);
    }

    void refreshAndCancelStartAgainAtTheFirstPage()
    {
        server.routeFile(searchPage(u"gale"_s), fixture(u"youtube_search.json"_s));
        VideoViewController *list = open(u"youtube"_s, {kChannel, u"channel"_s, kKey}, {390, 300});
        QTRY_COMPARE(list->items().size(), 3);
        scrollToEnd(list);
        QTRY_COMPARE(list->items().size(), 5);

        server.clearLog();
        // Starting the control and then calling refreshCalled mirrors a pull. The items are
        // cleared at once, before any answer.
        list->refresher()->beginRefreshing();
        list->refreshCalled();
        QVERIFY(list->items().isEmpty());
        QTRY_COMPARE(list->items().size(), 3);
        // The control must stop once the first page is in again.
        QVERIFY(!list->refresher()->isRefreshing());
        QCOMPARE(listTargets(), QStringList{channelPage()});

        server.clearLog();
        search(list, u"gale"_s);
        QTRY_COMPARE(list->items().size(), 1);
        // Refreshing keeps the search.
        list->refreshCalled();
        // The two identical targets are the original search and its refresh.
        QTRY_COMPARE(listTargets().size(), 2);
        QCOMPARE(listTargets(), QStringList({searchPage(u"gale"_s), searchPage(u"gale"_s)}));

        server.clearLog();
        // Cancel drops the query and goes back to the channel's first page. It also restores the
        // title and the single search button.
        QVERIFY(tapBarButton(list, list->cancelButton()));
        QTRY_COMPARE(list->items().size(), 3);
        QCOMPARE(listTargets().first(), channelPage());
        QVERIFY(!list->query());
        QVERIFY(!list->navigationItem()->titleView());
        QCOMPARE(list->navigationItem()->rightBarButtonItems(), {list->searchButton()});
    }

    // The channel page is held so that its answer only comes after the search has replaced it. The
    // late answer must not overwrite the single search result.
    void anAnswerHeldPastASearchIsDropped()
    {
        server.hold(channelPage());
        server.routeFile(searchPage(u"gale"_s), fixture(u"youtube_search.json"_s));
        VideoViewController *list = open(u"youtube"_s, {kChannel, u"channel"_s, kKey});
        QTRY_COMPARE(listTargets().size(), 1);
        search(list, u"gale"_s);
        QTRY_COMPARE(list->items().size(), 1);
        server.release(channelPage());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(list->items().size(), 1);
        QCOMPARE(list->items().first()->youtubeId, u"findvideo01"_s);
    }

    // Index 2 is the last of three items. Handing it out twice while the next page is held must
    // still give only two requests in total.
    void aSecondLastCellHandOutSendsNoSecondRequest()
    {
        server.hold(channelPage(u"CAMQAA"_s));
        VideoViewController *list = open(u"youtube"_s, {kChannel, u"channel"_s, kKey}, {390, 200});
        QTRY_COMPARE(list->items().size(), 3);
        list->cellForItemAt(list->collectionView(), {0, 2});
        list->cellForItemAt(list->collectionView(), {0, 2});
        QTRY_COMPARE(listTargets().size(), 2);
        server.release(channelPage(u"CAMQAA"_s));
        QTRY_COMPARE(list->items().size(), 5);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(listTargets(), QStringList({channelPage(), channelPage(u"CAMQAA"_s)}));
    }

    // Each post gives its first video attachment that has an address; a post whose attachments
    // come late adds its video at the end.
    void wordpressListsTheFirstVideoOfEachPost()
    {
        // Post 21's attachments are held, so its video is added after the other post's. That is
        // why lifeboat comes first and seal-pups second.
        const QString lateMedia = u"/wp-json/wp/v2/media?parent=21"_s;
        server.hold(lateMedia);
        server.routeFile(postsPage(1), fixture(u"wordpress_posts.json"_s));
        // An empty second page ends the list, so canLoadMore turns false.
        server.route(postsPage(2), "[]");
        VideoViewController *list = open(u"wordpress_video"_s, {site()});
        QTRY_COMPARE(list->items().size(), 1);
        QCOMPARE(list->items().first()->directUrl, server.base() + u"/uploads/lifeboat.mp4"_s);
        server.release(lateMedia);
        QTRY_COMPARE(list->items().size(), 2);
        QTRY_VERIFY(!list->canLoadMore());
        QCOMPARE(list->items().at(1)->directUrl, server.base() + u"/uploads/seal-pups.mp4"_s);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(listTargets(), QStringList({postsPage(1), postsPage(2)}));
    }

    // Pages that list no video ask for the next one at once, three in a row at the most; an empty
    // page ends the list.
    void wordpressPagesWithoutVideos_data()
    {
        QTest::addColumn<QStringList>("pages"); // fixture names, "[]" for an empty page
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("videos");
        QTest::addColumn<bool>("canLoadMore");
        const QString plain = u"wordpress_posts_plain.json"_s;
        // Row 1: the plain page leads to page 2, which has videos, and the empty page 3 ends the
        // list (3 requests, 2 videos). Row 2: five plain pages are routed but only four are asked
        // for, and the list still reports it can load more.
        QTest::newRow("a page without videos goes on")
            << QStringList{plain, u"wordpress_posts.json"_s, u"[]"_s} << 3 << 2 << false;
        QTest::newRow("three in a row, then the list waits")
            << QStringList{plain, plain, plain, plain, plain} << 4 << 0 << true;
        QTest::newRow("an empty page ends") << QStringList{u"[]"_s} << 1 << 0 << false;
    }
    void wordpressPagesWithoutVideos()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, requests);
        QFETCH(int, videos);
        QFETCH(bool, canLoadMore);
        // Pages count from 1. "[]" is sent as a literal body rather than read as a fixture name.
        for (int page = 1; page <= pages.size(); ++page) {
            const QString answer = pages.at(page - 1);
            if (answer == u"[]"_s)
                server.route(postsPage(page), "[]");
            else
                server.routeFile(postsPage(page), fixture(answer));
        }
        AlertRecorder alerts;
        // This source has the site plus an empty second parameter.
        VideoViewController *list = open(u"wordpress_video"_s, {site(), QString()});
        QTRY_COMPARE(listTargets().size(), requests);
        QTRY_VERIFY(list->isFooterHidden());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(listTargets().size(), requests);
        QCOMPARE(list->items().size(), videos);
        QCOMPARE(list->canLoadMore(), canLoadMore);
        // Pages without videos are not an error, so no alert appears.
        QCOMPARE(alerts.count(), 0);
    }

    void theAlertShowsOnlyOnAnEmptyGrid_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("firstPageFails");
        QTest::addColumn<int>("alerts");
        QTest::newRow("wordpress, first page") << u"wordpress_video"_s << true << 1;
        QTest::newRow("wordpress, second page") << u"wordpress_video"_s << false << 0;
        QTest::newRow("youtube, first page") << u"youtube"_s << true << 1;
        QTest::newRow("youtube, second page") << u"youtube"_s << false << 0;
    }
    void theAlertShowsOnlyOnAnEmptyGrid()
    {
        QFETCH(QString, type);
        QFETCH(bool, firstPageFails);
        QFETCH(int, alerts);
        const QByteArray forbidden = "{\"error\":{\"code\":403,\"message\":\"The request cannot be completed.\"}}";
        const bool youtube = type == u"youtube"_s;
        // The failing request is either the first page or the second: the channel page with the
        // next token, or posts page 2.
        const QString failing = youtube ? channelPage(firstPageFails ? QString() : u"CAMQAA"_s)
                                        : postsPage(firstPageFails ? 1 : 2);
        server.routeFile(postsPage(1), fixture(u"wordpress_posts.json"_s));
        server.route(failing, youtube ? forbidden : "<html>Bad gateway</html>", youtube ? 403 : 502, "text/html");
        AlertRecorder recorder;
        const QStringList params = youtube ? QStringList{kChannel, u"channel"_s, kKey} : QStringList{site()};
        VideoViewController *list = open(type, params, {390, 300});
        // For a second-page failure, the first page must be in and the end scrolled to before page
        // 2 is asked for.
        if (!firstPageFails) {
            QTRY_VERIFY(!list->items().isEmpty());
            scrollToEnd(list);
        }
        QTRY_VERIFY(listTargets().contains(failing));
        QVERIFY(waitUntilQuiet());
        // An alert appears only when the failure leaves the grid empty, and the footer is then
        // hidden.
        QCOMPARE(recorder.count(), alerts);
        if (alerts) {
            QCOMPARE(recorder.last()->title(), u"Error"_s);
            QVERIFY(list->isFooterHidden());
        }
    }

    void anInvalidSourceAsksNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("line");
        // The log line names the unknown kind. A missing kind or site leaves the text after the
        // colon empty.
        QTest::newRow("youtube, unknown kind")
            << u"youtube"_s << QStringList{kChannel, u"videos"_s, kKey} << u"Invalid video source: videos"_s;
        QTest::newRow("vimeo, unknown kind")
            << u"vimeo"_s << QStringList{u"55"_s, u"group"_s} << u"Invalid video source: group"_s;
        QTest::newRow("vimeo, no kind") << u"vimeo"_s << QStringList{u"55"_s} << u"Invalid video source: "_s;
        QTest::newRow("wordpress, no site") << u"wordpress_video"_s << QStringList{} << u"Invalid video source: "_s;
    }
    void anInvalidSourceAsksNothing()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, params);
        QFETCH(QString, line);
        LogCapture log;
        VideoViewController *list = open(type, params);
        QVERIFY(waitUntilQuiet());
        // Exactly one matching line is expected, and no request may follow.
        QCOMPARE(log.lines().filter(u"Invalid video source"_s), QStringList{line});
        QCOMPARE(listTargets(), QStringList());
        QVERIFY(list->isFooterHidden());
        QVERIFY(!list->canLoadMore());
    }

    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("firstHeight");
        // The first item spans the width. Its height is width times 9/16 rounded down (200 gives
        // 112, 390 gives 219), capped at half of the 700-point window: 768 would give 432, so it
        // gets 350.
        QTest::newRow("200") << 200 << 1 << 200 << 112;
        QTest::newRow("390") << 390 << 1 << 390 << 219;
        // Wider than a phone, the first picture stops at half the window's height.
        QTest::newRow("768") << 768 << 2 << 383 << 350;
        QTest::newRow("1024") << 1024 << 3 << 340 << 350;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cellWidth);
        QFETCH(int, firstHeight);
        VideoViewController *list = open(u"youtube"_s, {kChannel, u"channel"_s, kKey}, {width, 700});
        QTRY_COMPARE(list->items().size(), 5);
        // Laying out first makes the grid width equal the window before sizes are measured.
        navigation->layoutContents();
        platform::CollectionView *grid = list->collectionView();
        QCOMPARE(grid->width(), width);
        QCOMPARE(list->metrics.columns(grid), columns);
        QCOMPARE(list->sizeForItemAt(grid, {0, 0}), QSize(width, firstHeight));
        // The other cells are 16:9 with integer division. For example, 383 * 9 / 16 = 215.
        QCOMPARE(list->sizeForItemAt(grid, {0, 1}), QSize(cellWidth, cellWidth * 9 / 16));
        grid->layoutIfNeeded();
        QVERIFY(qobject_cast<PostCellImmersive *>(grid->cellForItem({0, 1})));
    }

    void choosingAVideoOpensIt()
    {
        const QStringList params{kChannel, u"channel"_s, kKey};
        VideoViewController *list = open(u"youtube"_s, params);
        QTRY_COMPARE(list->items().size(), 5);
        platform::CollectionView *grid = list->collectionView();
        grid->layoutIfNeeded();
        // The click lands at the centre of the second cell's geometry in the viewport.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellForItem({0, 1})->geometry().center());
        // HeldSegue keeps the destination it made. It is reset at the end so the next test starts
        // without one.
        auto *detail = qobject_cast<VideoDetailViewController *>(HeldSegue::destination.get());
        QVERIFY(detail);
        QCOMPARE(detail->video, list->items().at(1));
        QCOMPARE(detail->params, params);
        HeldSegue::destination.reset();
    }
};

APP_TEST_MAIN(VideoViewControllerTest)
#include "tst_videoviewcontroller.moc"
