/*
 * Tests how the audio list screen loads SoundCloud tracks and WordPress posts from a local fixture
 * server, pages through them, reports failures, searches, and offers a way back to the player.
 * Each test opens an AudioViewController inside a fresh NavigationController through open(), then
 * drives it with scrolling, refreshes, taps and held server routes. init() reinstalls every route
 * and points the SoundCloud API root at the fixture server, so a route that one test overrides
 * never reaches the next. settled() is the common barrier before counting requests: it waits until
 * both the app's HTTP client and the SoundCloud session have been idle for three polls in a row.
 */
#include "AlertRecorder.h"
#include "BarLayout.h"
#include "FixtureServer.h"
#include "HttpRequestsInFlight.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "listkit/cells/PostCellCompact.h"
#include "media/MediaScreens.h"
#include "media/audio/AudioPlayerState.h"
#include "media/audio/AudioViewController.h"
#include "media/audio/PlayerViewController.h"
#include "media/soundcloud/SoundCloudAPI.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const QString kPosts = u"/wp-json/wp/v2/posts"_s;
const QString kServerError = u"<html><body><h1>502 Bad Gateway</h1></body></html>"_s;

QString tracksPath(const QString &kind, int offset)
{
    // Paging is by offset with a fixed limit of 50, so the first page is offset 0 and the second
    // is offset 50.
    return u"/%1/42/tracks?offset=%2&limit=50&format=json&linked_partitioning=1"_s.arg(kind).arg(offset);
}

QString postsPage(int page, const QString &extra = {})
{
    return kPosts + u"?_embed=1&page=%1"_s.arg(page) + extra;
}

// A tracks answer of count tracks, as the API pages them.
QByteArray tracksPage(int count)
{
    // Starts from the fixture and cuts its collection down from the end; if count is at least the
    // fixture's length, nothing is removed.
    QJsonObject page = QJsonDocument::fromJson(FixtureServer::fixture(u"media/soundcloud/tracks_10.json"_s)).object();
    QJsonArray collection = page[u"collection"_s].toArray();
    while (collection.size() > count)
        collection.removeLast();
    page[u"collection"_s] = collection;
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// The WordPress posts page with only the post that has no audio.
QByteArray postsWithoutAudio()
{
    QJsonArray kept;
    // Only post 202 is kept; the test for pages without audio serves this array in place of the
    // full posts page.
    for (const QJsonValue post :
         QJsonDocument::fromJson(FixtureServer::fixture(u"media/wordpress_audio/posts.json"_s)).array()) {
        if (post[u"id"_s].toInt() == 202)
            kept.append(post);
    }
    return QJsonDocument(kept).toJson(QJsonDocument::Compact);
}

bool requestsInFlight()
{
    // Both clients are checked because token and track requests go through the SoundCloud session,
    // while posts, attachments and artwork go through the default client.
    return httpRequestsInFlight() || httpRequestsInFlight(SoundCloudAPI::shared().sessionManager());
}

// Until neither the HTTP client nor the SoundCloud session has a request out for a few turns in a
// row: a token's answer sends the tracks request a turn later.
bool settled()
{
    int quietTurns = 0;
    // The counter resets to zero whenever either client has a request out, so it reaches 3 only
    // after three consecutive quiet polls, for example in-flight, quiet, quiet, in-flight, quiet,
    // quiet, quiet.
    return waitUntil([&] {
               quietTurns = requestsInFlight() ? 0 : quietTurns + 1;
               return quietTurns >= 3;
           })
           && waitUntilQuiet();
}

// Scrolls the list to its last track, which asks for the next page.
void scrollToEnd(AudioViewController *list)
{
    // With an empty list the row index is -1, so callers scroll only when at least one track has
    // loaded.
    list->collectionView()->scrollToItem({0, int(list->items().size()) - 1});
    // The layout pass is forced so that the cell of the last track is set up now, which is what
    // asks for the next page.
    list->collectionView()->layoutIfNeeded();
}

QStringList titles(const AudioViewController *list)
{
    QStringList titles;
    for (const auto &track : list->items())
        titles.append(track->title);
    return titles;
}

} // namespace

class AudioViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Replaced in init() and reset in cleanup(), so each test runs with its own SoundCloud root
    // and client id.
    std::unique_ptr<ScopedConfig> settings;
    // Assigning a new controller here replaces the stack from any earlier open() in the same test.
    std::unique_ptr<platform::NavigationController> navigation;

    AudioViewController *open(const std::optional<QStringList> &params, bool wordpress = false)
    {
        auto *list = new AudioViewController;
        // A missing params value and a list that is too short are both error cases (see
        // badArgumentsAskForNothing), so params is forwarded unchecked.
        list->params = params;
        list->isWordpress = wordpress;
        navigation = std::make_unique<platform::NavigationController>(list);
        navigation->view()->resize(390, 844);
        navigation->view()->show();
        return list;
    }

    // SoundCloud params are the id followed by the kind; the kind passed here decides whether the
    // users or the playlists path is asked for.
    AudioViewController *openSoundCloud(const QString &kind = u"user"_s) { return open(QStringList{u"42"_s, kind}); }
    // For WordPress the only param is the REST root of the fixture site, and isWordpress selects
    // the posts source.
    AudioViewController *openWordpress() { return open(QStringList{server.base() + u"/wp-json/wp/v2/"_s}, true); }

    // The track pages the list asked for, in order.
    QStringList trackTargets() const
    {
        QStringList targets = server.targets();
        // The filter drops token requests and artwork downloads, leaving only track page requests
        // in the order the server received them.
        targets.removeIf([](const QString &target) { return !target.contains(u"/tracks?"_s); });
        return targets;
    }
    QStringList postTargets() const { return server.targets().filter(kPosts); }

private Q_SLOTS:
    void initTestCase()
    {
        registerMediaScreens();
        // Routes ten artwork images with different hues so that they look different: (4100 * 47) %
        // 360 gives hue 100 for track 4100, and 4101 gives 147.
        for (int track = 4100; track < 4110; ++track)
            server.route(u"/artworks-%1-large.jpg"_s.arg(track),
                         pngBytes(QColor::fromHsv((track * 47) % 360, 110, 210), {100, 100}), 200, "image/png");
        server.route(u"/uploads/tide-300x169.png"_s, pngBytes(QColor(0x45, 0x7b, 0x9d), {300, 169}), 200, "image/png");
    }

    void init()
    {
        settings = std::make_unique<ScopedConfig>([&](Config::Settings &s) {
            s.soundCloudApiRoot = server.base();
            s.soundCloudClientId = u"cid-1"_s;
        });
        // Every tracks request is preceded by a token request, so the token route must exist
        // before any SoundCloud list opens.
        server.routeFile(u"/oauth2/token"_s, u"media/soundcloud/token.json"_s);
        for (const QString &kind : {u"users"_s, u"playlists"_s}) {
            server.route(tracksPath(kind, 0), tracksPage(10));
            // The second page of each source answers with an error body, which ends the list
            // without an alert.
            server.routeFile(tracksPath(kind, 50), u"media/soundcloud/tracks_unauthorized.json"_s);
        }
        server.routeFile(postsPage(1), u"media/wordpress_audio/posts.json"_s);
        // An empty array for page 2 is what ends the WordPress list after its first page.
        server.route(postsPage(2), "[]");
        for (const int post : {201, 202, 203})
            server.routeFile(u"/wp-json/wp/v2/media?parent=%1"_s.arg(post),
                             u"media/wordpress_audio/media_%1.json"_s.arg(post));
        // Clears the log of any requests made while routes were installed, so targets() and
        // count() cover only the test itself.
        server.clearLog();
    }

    void cleanup()
    {
        // The wait comes before the list and the config override are torn down, so the next test
        // starts with nothing in flight.
        QVERIFY(settled());
        navigation.reset();
        settings.reset();
    }

    void soundCloudPagesByOffset_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("a user's tracks") << "user"
                                         << "users";
        QTest::newRow("a playlist") << "playlist"
                                    << "playlists";
        // The kind is compared case-sensitively: "User" is not "user", so it falls through to the
        // playlists path.
        QTest::newRow("anything else is a playlist") << "User"
                                                     << "playlists";
    }
    void soundCloudPagesByOffset()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        AudioViewController *list = openSoundCloud(kind);
        // The first page has 10 tracks; scrolling to the last one asks for offset 50, whose error
        // body ends paging.
        QTRY_COMPARE(list->items().size(), 10);
        scrollToEnd(list);
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(settled());
        QCOMPARE(trackTargets(), QStringList({tracksPath(path, 0), tracksPath(path, 50)}));
        // A token of its own before every page.
        QCOMPARE(server.count(u"/oauth2/token"_s), 2);
        for (const FixtureServer::Request &request : server.requests()) {
            if (request.target.contains(u"/tracks?"_s))
                QCOMPARE(request.header("Authorization"), "Bearer tok-1");
        }
        // The failed second page adds nothing and leaves the 10 tracks in place.
        QCOMPARE(list->items().size(), 10);
        QCOMPARE(list->items().first()->title, u"Harbour Bells"_s);
        QVERIFY(!list->search());
    }

    void shortOrEmptyPagesEndTheList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // A first page of 10 leads to a second request, a page of 9 does not, and an error body on
        // the first page stops the list at once with no tracks.
        QTest::newRow("10 tracks go on") << 10 << 2;
        QTest::newRow("9 tracks end") << 9 << 1;
        QTest::newRow("an error body ends") << 0 << 1;
    }
    void shortOrEmptyPagesEndTheList()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        // A count of 0 serves the unauthorized body instead of an empty page, to check that an
        // error body is treated as the end of the list.
        if (count == 0)
            server.routeFile(tracksPath(u"users"_s, 0), u"media/soundcloud/tracks_unauthorized.json"_s);
        else
            server.route(tracksPath(u"users"_s, 0), tracksPage(count));
        AlertRecorder alerts;
        AudioViewController *list = openSoundCloud();
        QTRY_COMPARE(list->items().size(), count);
        QVERIFY(settled());
        // With no tracks there is nothing to scroll to, and the error body has already ended the
        // list.
        if (count > 0)
            scrollToEnd(list);
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(settled());
        QCOMPARE(trackTargets().size(), pages);
        QCOMPARE(list->items().size(), count);
        QVERIFY(list->isFooterHidden());
        // Running out of pages is not an error, so no row expects an alert.
        QCOMPARE(alerts.count(), 0);
    }

    void anAlertAfterEveryFailureNeverTwoAtOnce()
    {
        // A 502 with an HTML body is a connection failure, unlike the JSON error body that ends
        // paging quietly.
        server.route(tracksPath(u"users"_s, 0), kServerError.toUtf8(), 502, "text/html");
        AlertRecorder alerts;
        AudioViewController *list = openSoundCloud();
        QTRY_COMPARE(alerts.count(), 1);
        QVERIFY(list->isFooterHidden());
        // After a failure more can still be loaded, so a refresh retries the request.
        QVERIFY(list->canLoadMore());
        // Failing again while the alert shows adds none.
        list->refreshCalled();
        QVERIFY(settled());
        // The refresh still sends a second request; only the second alert is held back because the
        // first is still showing.
        QCOMPARE(trackTargets().size(), 2);
        QCOMPARE(alerts.count(), 1);
        // Dismissing the alert allows the next failure to show its own alert.
        QVERIFY(alerts.trigger(u"OK"_s));
        // A failed next page alerts over a filled list, which stays as it was.
        server.route(tracksPath(u"users"_s, 0), tracksPage(10));
        server.route(tracksPath(u"users"_s, 50), kServerError.toUtf8(), 502, "text/html");
        list->refreshCalled();
        QTRY_COMPARE(list->items().size(), 10);
        scrollToEnd(list);
        QTRY_COMPARE(alerts.count(), 2);
        QCOMPARE(list->items().size(), 10);
        QCOMPARE(alerts.last()->message(),
                 u"We weren't able to connect to the server. Make sure you have a working internet connection."_s);
    }

    void badArgumentsAskForNothing_data()
    {
        // std::optional distinguishes params that were never set from an empty list; the WordPress
        // row uses an empty list.
        QTest::addColumn<std::optional<QStringList>>("params");
        QTest::addColumn<bool>("wordpress");
        QTest::addColumn<QString>("line");
        const QString soundCloud = u"Invalid audio source: soundcloud tab without an id and a kind"_s;
        QTest::newRow("SoundCloud, none") << std::optional<QStringList>() << false << soundCloud;
        QTest::newRow("SoundCloud, id only") << std::optional<QStringList>(QStringList{u"42"_s}) << false << soundCloud;
        // An id that is an empty string counts as missing, the same as leaving it out.
        QTest::newRow("SoundCloud, empty id")
            << std::optional<QStringList>(QStringList{QString(), u"user"_s}) << false << soundCloud;
        QTest::newRow("WordPress, none") << std::optional<QStringList>(QStringList()) << true
                                         << u"Invalid audio source: wordpress_audio tab without a site"_s;
    }
    void badArgumentsAskForNothing()
    {
        QFETCH(std::optional<QStringList>, params);
        QFETCH(bool, wordpress);
        QFETCH(QString, line);
        LogCapture log;
        AlertRecorder alerts;
        AudioViewController *list = open(params, wordpress);
        QVERIFY(settled());
        // Each bad setup logs exactly one line and sends no request, not even for a token.
        QCOMPARE(log.lines(), QStringList{line});
        QCOMPARE(server.targets(), QStringList());
        QVERIFY(list->isFooterHidden());
        QCOMPARE(alerts.count(), 0);
    }

    void wordpressPostsGiveTheirFirstAudio()
    {
        AudioViewController *list = openWordpress();
        // Three posts are served but only two items appear; post 202 has no audio and gives no
        // track.
        QTRY_COMPARE(list->items().size(), 2);
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(settled());
        // Page 2 is an empty array, so it is the last posts request and the list stops.
        QCOMPARE(postTargets(), QStringList({postsPage(1), postsPage(2)}));
        // A WordPress list has a search controller; the SoundCloud test checks that a SoundCloud
        // list has none.
        QVERIFY(list->search());
        for (int item = 0; item < 2; ++item) {
            const SoundCloudSong &song = *list->items().at(item);
            // Items are matched by title rather than position because their order depends on when
            // each post's attachments arrive.
            auto *cell = qobject_cast<PostCell *>(list->collectionView()->cellForItem({0, item}));
            QVERIFY(cell);
            if (song.title == u"Episode 12: Tide tables"_s) {
                QCOMPARE(song.stream_url, server.base() + u"/uploads/episode-12.mp3"_s);
                QCOMPARE(song.duration, 185000);
                QCOMPARE(song.userName, u"Mara Quinn"_s);
                QCOMPARE(song.artWorkURLHigh, server.base() + u"/uploads/tide.png"_s);
                QCOMPARE(list->cellIdentifier({0, item}), u"PostCellCompact"_s);
                auto *compact = qobject_cast<PostCellCompact *>(cell);
                QVERIFY(compact);
                // The duration is in milliseconds: 185000 ms is 185 s, shown as 3:05 after the
                // author name.
                QCOMPARE(compact->commentLabel()->text(), u"Mara Quinn · 3:05"_s);
            } else {
                QCOMPARE(song.title, u"Episode 11: Fog"_s);
                QCOMPARE(song.userName, QString());
                QCOMPARE(song.duration, 65000);
                // The item without an author gets the text-only cell rather than the compact cell.
                QCOMPARE(list->cellIdentifier({0, item}), u"PostCellText"_s);
            }
        }
    }

    // No new cell would ask for the next page, so the list asks by itself, a few pages in a row.
    void pagesWithoutAudioAskForTheNext_data()
    {
        QTest::addColumn<int>("silentPages");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("tracks");
        // One silent page gives three requests (the silent page, the page with audio, the empty
        // page) and two tracks. Three silent pages give five. With six silent pages the list stops
        // after four requests, the first plus three more, with no tracks and canLoadMore still
        // true.
        QTest::newRow("one") << 1 << 3 << 2;
        QTest::newRow("three") << 3 << 5 << 2;
        QTest::newRow("more than three") << 6 << 4 << 0;
    }
    void pagesWithoutAudioAskForTheNext()
    {
        QFETCH(int, silentPages);
        QFETCH(int, requests);
        QFETCH(int, tracks);
        for (int page = 1; page <= silentPages; ++page)
            server.route(postsPage(page), postsWithoutAudio());
        // The full posts page follows the silent ones, and an empty page after it ends the list.
        server.routeFile(postsPage(silentPages + 1), u"media/wordpress_audio/posts.json"_s);
        server.route(postsPage(silentPages + 2), "[]");
        AudioViewController *list = openWordpress();
        QTRY_COMPARE(server.count(kPosts), requests);
        QVERIFY(settled());
        // Repeats the count after settling to show that no further posts request goes out once the
        // automatic follow-ups stop.
        QCOMPARE(server.count(kPosts), requests);
        QCOMPARE(list->items().size(), tracks);
        // Only the row that stops early, with no tracks, can still load more.
        QCOMPARE(list->canLoadMore(), tracks == 0);
    }

    void aLateAttachmentJoinsAtTheEnd()
    {
        const QString late = u"/wp-json/wp/v2/media?parent=201"_s;
        // Holding post 201's attachments delays its track until release.
        server.hold(late);
        AudioViewController *list = openWordpress();
        QTRY_COMPARE(titles(list), QStringList{u"Episode 11: Fog"_s});
        server.release(late);
        // The late track is added after the one already shown, not in the position of its post.
        QTRY_COMPARE(titles(list), QStringList({u"Episode 11: Fog"_s, u"Episode 12: Tide tables"_s}));
        // The data source reports the same number as items(), so the view's row count includes the
        // appended track.
        QCOMPARE(list->numberOfItemsInSection(list->collectionView(), 0), 2);
    }

    void answersOfAnEarlierStartAreDropped()
    {
        // A page held past a refresh, then a post's attachments held past another.
        server.hold(postsPage(1));
        AudioViewController *list = openWordpress();
        QTRY_COMPARE(server.count(kPosts), 1);
        list->refreshCalled();
        // The refresh sends a second request for page 1 while the first is still held.
        QTRY_COMPARE(server.count(kPosts), 2);
        server.release(postsPage(1));
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(settled());
        // Only the refresh's answer is used; the released stale page adds no second copy of the
        // two tracks.
        QCOMPARE(list->items().size(), 2);

        const QString late = u"/wp-json/wp/v2/media?parent=201"_s;
        server.hold(late);
        server.clearLog();
        list->refreshCalled();
        QTRY_COMPARE(titles(list), QStringList{u"Episode 11: Fog"_s});
        list->refreshCalled();
        // Each refresh asks for the attachments of three posts, so two refreshes give 6 media
        // requests, and both requests for post 201 are held.
        QTRY_COMPARE(server.count(u"/wp-json/wp/v2/media"_s), 6);
        server.release(late);
        QVERIFY(settled());
        // After release, Tide tables appears once; the answer that belongs to the first of the two
        // refreshes is dropped.
        QCOMPARE(titles(list), QStringList({u"Episode 11: Fog"_s, u"Episode 12: Tide tables"_s}));
    }

    void searchesWordpressFromTheFirstPage()
    {
        // The query is percent-encoded: "&" becomes %26 and the space becomes %20, so "R&D show"
        // stays one search term.
        server.route(postsPage(1, u"&search=R%26D%20show"_s), "[]");
        AudioViewController *list = openWordpress();
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(settled());
        server.clearLog();
        QVERIFY(tapBarButton(list, list->search()->searchButton()));
        // Tapping search replaces the navigation title with the search bar.
        QCOMPARE(list->navigationItem()->titleView(), list->search()->searchBar());
        QVERIFY(typeSearch(list->search()->searchBar(), u"R&D show"_s));
        // A search always starts again at page 1 of the posts with the search term added.
        QTRY_COMPARE(postTargets(), QStringList{postsPage(1, u"&search=R%26D%20show"_s)});
        QTRY_VERIFY(list->items().isEmpty() && !list->canLoadMore());
        QVERIFY(tapBarButton(list, list->search()->cancelButton()));
        QTRY_COMPARE(list->items().size(), 2);
        // Cancel reloads the unfiltered page 1 right after the search request.
        QCOMPARE(postTargets().mid(0, 2), QStringList({postsPage(1, u"&search=R%26D%20show"_s), postsPage(1)}));
        // After cancel the search button is again the only right bar item.
        QCOMPARE(list->navigationItem()->rightBarButtonItems(), {list->search()->searchButton()});
    }

    // While a track plays, a searchable list's bar has the search button outermost and the play
    // button to its left.
    void thePlayButtonStandsInsideTheSearchButton()
    {
        ScriptedMediaPlayers players;
        auto song = std::make_shared<SoundCloudSong>();
        song->stream_url = server.base() + u"/episode.mp3"_s;
        AudioPlayerState::shared().setTrackList(AudioPlayerState::Tracks{song});
        // A track is started before the list opens, so the list has a play button from its first
        // appearance.
        QVERIFY(AudioPlayerState::shared().startTrack(0));
        AudioViewController *list = openWordpress();
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(list->playButton());
        QCOMPARE(rightItemsOutermostFirst(navigation.get()),
                 (QList<platform::BarButtonItem *>{list->search()->searchButton(), list->playButton()}));
        // The player and the track list are cleared so that later tests start with no current
        // track.
        delete AudioPlayerState::shared().audioPlayer();
        AudioPlayerState::shared().setTrackList(std::nullopt);
    }

    void thePlayButtonLeadsBackWithoutARestart()
    {
        ScriptedMediaPlayers players;
        // A single page of 9 tracks ends paging at once, so the player's track list has exactly 9
        // entries.
        server.route(tracksPath(u"users"_s, 0), tracksPage(9));
        AudioViewController *list = openSoundCloud();
        QTRY_COMPARE(list->items().size(), 9);
        // There is no play button until a track has been started from this list.
        QVERIFY(!list->playButton());
        QVERIFY(tapCell(list->collectionView(), {0, 2}));
        auto *player = qobject_cast<PlayerViewController *>(navigation->topViewController());
        QVERIFY(player);
        QCOMPARE(players.made.size(), 1);
        QCOMPARE(AudioPlayerState::shared().currentTrackIndex(), 2);
        QCOMPARE(AudioPlayerState::shared().trackList()->size(), 9);
        // The stream URL carries the configured client id as a query parameter.
        QCOMPARE(players.last()->source().toString(), server.base() + u"/tracks/4102/stream?client_id=cid-1"_s);

        navigation->popViewController(false);
        QVERIFY(list->playButton());
        QCOMPARE(list->navigationItem()->rightBarButtonItems(), {list->playButton()});
        // Returning from the player leaves no row selected.
        QVERIFY(list->collectionView()->indexPathsForSelectedItems().isEmpty());
        QVERIFY(waitUntilQuiet()); // the artwork has arrived
        navigation->view()->grab().save(u"/tmp/audio_list.png"_s);

        QVERIFY(tapBarButton(list, list->playButton()));
        player = qobject_cast<PlayerViewController *>(navigation->topViewController());
        // The button reopens the player on the current track: indexChanged is false and no new
        // media player is made.
        QVERIFY(player && !player->indexChanged);
        QCOMPARE(players.made.size(), 1);
        // Index 2 is the third track of the page, the one tapped above.
        QCOMPARE(player->titleLabel()->text(), u"Gull Chorus"_s);

        // Once made, the button stays, also when playback has stopped.
        players.last()->pause();
        navigation->popViewController(false);
        // After playback is paused and the player closed, the play button is still the only right
        // bar item.
        QCOMPARE(list->navigationItem()->rightBarButtonItems(), {list->playButton()});
        delete AudioPlayerState::shared().audioPlayer();
    }
};

APP_TEST_MAIN(AudioViewControllerTest)
#include "tst_audioviewcontroller.moc"
