/*
 * Tests YoutubeClient and YoutubePage against a local fixture server. The tests cover the API
 * address each request type builds, how search and playlist items map to videos, that escaped
 * titles are decoded, that items without a high thumbnail are dropped, and how failures are
 * reported and logged. initTestCase points the API root at the fixture server for the whole run.
 * init clears the request log and routes empty answers to both endpoints before each test, so a
 * test that routes a fixture of its own replaces only one of them. fetch drives one request to its
 * single completion and returns what was reported.
 */
#include "EscapedNames.h"
#include "FailingAnswers.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "VideoPageOutcome.h"
#include "listkit/text/DateText.h"
#include "media/youtube/YoutubeClient.h"
#include "media/youtube/YoutubePage.h"
#include "platform/json/JsonRead.h"

#include <QApplication>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The key is taken from a shared marker so the log checks below can look for it by value.
const QString kKey = SecretMarkers::youtubeKey;

// Wraps a literal as an engaged optional, for comparing Video's optional fields.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}

} // namespace

class YoutubeClientTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Kept for the whole test case, so the API root stays on the fixture server until this object
    // is destroyed.
    std::unique_ptr<ScopedConfig> apiRoot;

    // One request and its single completion.
    VideoPageOutcome fetch(YoutubeRequestType type, const QString &identifier = u"UCh4rb0urTvCh4nn3lId00aa"_s,
                           const std::optional<QString> &search = {}, const std::optional<QString> &pageToken = {})
    {
        VideoPageOutcome outcome;
        // The context lives only for this call, and awaitCompletion keeps it alive until the
        // answer comes.
        QObject context;
        YoutubeClient::requestVideos(identifier, kKey, type, search, pageToken, &context,
                                     [&](bool success, const std::optional<QString> &token,
                                         const QList<std::shared_ptr<Video>> &videos) {
                                         // The callback records success and videos, and the page
                                         // token is stored beside them.
                                         outcome.record(success, videos);
                                         outcome.nextPageToken = token;
                                     });
        // Blocks until the callback has run, which keeps the lambda's by-reference captures valid.
        outcome.awaitCompletion();
        return outcome;
    }

    static YoutubePage pageOf(const QString &fixture)
    {
        // Parses a fixture straight into a page with no network. Both dereferences assume the
        // fixture is valid JSON and a valid answer.
        return *YoutubePage::fromAnswer(*JsonRead::document(FixtureServer::fixture(fixture)), Config::youtubeWebRoot());
    }

private Q_SLOTS:
    void initTestCase()
    {
        apiRoot = std::make_unique<ScopedConfig>(
            [this](Config::Settings &settings) { settings.youtubeApiRoot = server.base() + u"/youtube/v3/"_s; });
    }
    void init()
    {
        server.clearLog();
        // Empty item lists count as a successful answer, so the address tests can succeed without
        // fixtures.
        server.route(u"/youtube/v3/search"_s, "{\"items\":[]}");
        server.route(u"/youtube/v3/playlistItems"_s, "{\"items\":[]}");
    }

    void buildsAddresses_data()
    {
        QTest::addColumn<YoutubeRequestType>("type");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<std::optional<QString>>("pageToken");
        QTest::addColumn<QString>("target");
        // In every expected address the key follows maxResults, and pageToken follows the key.
        const QString key = u"&key="_s + kKey;
        const std::optional<QString> none;
        QTest::newRow("playlist first page")
            << YoutubeRequestType::playlist << u"PLabcdef"_s << none << none
            << u"/youtube/v3/playlistItems?part=snippet&playlistId=PLabcdef&maxResults=20"_s + key + u"&pageToken="_s;
        // A playlist request ignores the search text but carries the page token.
        QTest::newRow("playlist next page")
            << YoutubeRequestType::playlist << u"PLabcdef"_s << text("ignored") << text("CBQQAA")
            << u"/youtube/v3/playlistItems?part=snippet&playlistId=PLabcdef&maxResults=20"_s + key
                   + u"&pageToken=CBQQAA"_s;
        QTest::newRow("live")
            << YoutubeRequestType::live << u"UC1"_s << none << none
            << u"/youtube/v3/search?part=snippet&channelId=UC1&type=video&eventType=live&maxResults=20"_s + key
                   + u"&pageToken="_s;
        QTest::newRow("channel")
            << YoutubeRequestType::channel << u"UC1"_s << none << text("CDIQAA")
            << u"/youtube/v3/search?part=snippet&channelId=UC1&type=video&order=date&maxResults=20"_s + key
                   + u"&pageToken=CDIQAA"_s;
        // A blank in the search text is percent-encoded as %20.
        QTest::newRow("search with a blank")
            << YoutubeRequestType::search << u"UC1"_s << text("a b") << none
            << u"/youtube/v3/search?part=snippet&type=video&channelId=UC1&q=a%20b&maxResults=20"_s + key
                   + u"&pageToken="_s;
        // Reserved characters are encoded, so x&key=y stays a single q value: & becomes %26 and =
        // becomes %3D.
        QTest::newRow("search cannot add a parameter")
            << YoutubeRequestType::search << u"UC1"_s << text("x&key=y") << none
            << u"/youtube/v3/search?part=snippet&type=video&channelId=UC1&q=x%26key%3Dy&maxResults=20"_s + key
                   + u"&pageToken="_s;
        // The identifier is encoded the same way, so it cannot slip in an order parameter of its
        // own.
        QTest::newRow("nor can an identifier")
            << YoutubeRequestType::channel << u"UC1&order=viewCount"_s << none << none
            << u"/youtube/v3/search?part=snippet&channelId=UC1%26order%3DviewCount&type=video&order=date&maxResults=20"_s
                   + key + u"&pageToken="_s;
        // A related request sends neither maxResults nor pageToken, and ignores both the search
        // text and the token.
        QTest::newRow("related without token or page size")
            << YoutubeRequestType::related << u"a1B2c3D4e5F"_s << text("ignored") << text("CBQQAA")
            << u"/youtube/v3/search?part=snippet&relatedToVideoId=a1B2c3D4e5F&type=video"_s + key;
    }
    void buildsAddresses()
    {
        QFETCH(YoutubeRequestType, type);
        QFETCH(QString, identifier);
        QFETCH(std::optional<QString>, search);
        QFETCH(std::optional<QString>, pageToken);
        QFETCH(QString, target);
        LogCapture log;
        const VideoPageOutcome outcome = fetch(type, identifier, search, pageToken);
        QVERIFY(outcome.success);
        // Exactly one request reaches the server, and its full target, query included, matches the
        // row.
        QCOMPARE(server.targets(), QStringList{target});
        // The key travels in the query, which the log leaves out.
        QCOMPARE(log.lines().first(), u"Requesting: "_s + server.base() + target.left(target.indexOf(u'?')));
    }

    void mapsASearchItem()
    {
        server.routeFile(u"/youtube/v3/search"_s, u"media/youtube/search.json"_s);
        const VideoPageOutcome outcome = fetch(YoutubeRequestType::search, u"UCh4rb0urTvCh4nn3lId00aa"_s, u"dawn"_s);
        QVERIFY(outcome.success);
        // The callback must run on the main thread, as VideoPageOutcome records it.
        QVERIFY(outcome.onMainThread);
        QCOMPARE(outcome.nextPageToken, text("CBQQAA"));
        QCOMPARE(outcome.videos.size(), 1); // the channel result has no video to play
        const Video &video = *outcome.videos.first();
        QCOMPARE(video.youtubeId, text("a1B2c3D4e5F"));
        QCOMPARE(video.link, text("https://www.youtube.com/watch?v=a1B2c3D4e5F"));
        QCOMPARE(video.title, text("Harbour at dawn"));
        QCOMPARE(video.description, text("Boats leaving before sunrise."));
        QCOMPARE(video.authorTitle, text("Harbour TV"));
        QCOMPARE(video.channelID, text("UCh4rb0urTvCh4nn3lId00aa"));
        // publishedAt holds the date as formatted text, not the raw API timestamp.
        QCOMPARE(video.publishedAt, text("3/4/21 5:06:07 AM"));
        QCOMPARE(video.thumbnails.high.url, text("https://i.ytimg.com/vi/a1B2c3D4e5F/hqdefault.jpg"));
        QCOMPARE(video.thumbnails.medium.url, text("https://i.ytimg.com/vi/a1B2c3D4e5F/mqdefault.jpg"));
        QCOMPARE(video.thumbnails.default_.url, text("https://i.ytimg.com/vi/a1B2c3D4e5F/default.jpg"));
        // The high thumbnail carries an address but no size.
        QVERIFY(!video.thumbnails.high.width && !video.thumbnails.high.height);
        QVERIFY(!video.vimeoId && !video.directUrl && !video.duration && !video.categoryID && !video.tags);
    }

    void mapsAPlaylistItem()
    {
        // The web root is overridden, so the watch link below is seen to be built from it rather
        // than from a fixed host.
        ScopedConfig webRoot([](Config::Settings &settings) { settings.youtubeWebRoot = u"https://yt.test"_s; });
        const YoutubePage page = pageOf(u"media/youtube/playlist.json"_s);
        QCOMPARE(page.nextPageToken, std::nullopt); // the last page
        QCOMPARE(page.videos.size(), 1);            // the deleted video has no picture
        const Video &video = *page.videos.first();
        QCOMPARE(video.youtubeId, text("Zz9Yy8Xx7Ww")); // "id" is the playlist item's own text
        QCOMPARE(video.link, text("https://yt.test/watch?v=Zz9Yy8Xx7Ww"));
        QCOMPARE(video.title, text("Net mending, part 2"));
        QCOMPARE(video.description, std::nullopt);
        // Here the date is compared through dateText, so only the conversion path is checked.
        QCOMPARE(video.publishedAt, dateText(QJsonValue(u"2020-11-02T10:00:00Z"_s)));
        QCOMPARE(video.thumbnails.medium.url, std::nullopt);
        QCOMPARE(video.thumbnails.default_.url, text("https://i.ytimg.com/vi/Zz9Yy8Xx7Ww/default.jpg"));
    }

    void titlesAndDescriptionsAreDecoded_data() { addEscapedNameRows(); }
    void titlesAndDescriptionsAreDecoded()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        // The same escaped text goes into both title and description, and both must come out as
        // the row's shown text.
        const QJsonObject snippet{{u"title"_s, escaped}, {u"description"_s, escaped}};
        // videoFromItem maps a single item with no network, and a snippet alone is enough to get a
        // non-null video back.
        const std::shared_ptr<Video> video = YoutubePage::videoFromItem(QJsonObject{{u"snippet"_s, snippet}},
                                                                        Config::youtubeWebRoot());
        QCOMPARE(video->title, shown);
        QCOMPARE(video->description, shown);
    }

    void keepsItemsWithAHighThumbnail()
    {
        const YoutubePage page = pageOf(u"media/youtube/page_20.json"_s);
        QStringList ids;
        for (const auto &video : page.videos)
            ids.append(*video->youtubeId);
        QStringList expected;
        // The fixture holds twenty items whose ids are built from a two-digit index, for example
        // index 7 gives vid07AbCdEf. Items 3, 8 and 15 are expected to be dropped, and the rest
        // keep their order.
        for (int index = 0; index < 20; ++index)
            if (index != 3 && index != 8 && index != 15)
                expected.append(u"vid%1AbCdEf"_s.arg(index, 2, 10, QLatin1Char('0')));
        QCOMPARE(ids, expected);
        QCOMPARE(page.nextPageToken, text("CCgQAA"));
    }

    void reportsFailures_data()
    {
        // The shared failure rows come first. The two added rows are an answer whose items is not
        // a list and a refused key, and both must count as failure.
        FailingAnswers::addColumnsAndSharedRows();
        FailingAnswers::addRow("items not a list", "{\"items\":{}}", 200);
        FailingAnswers::addRow("key refused",
                               "{\"error\":{\"code\":403,\"message\":\"The request cannot be completed because you "
                               "have exceeded your quota.\",\"errors\":[{\"reason\":\"quotaExceeded\"}]}}",
                               403);
    }
    void reportsFailures()
    {
        // For some rows serve may answer from a base other than this fixture server, which the
        // request count below allows for.
        const QString base = FailingAnswers::serve(server, {u"/youtube/v3/search"_s});
        ScopedConfig root([&](Config::Settings &settings) { settings.youtubeApiRoot = base + u"/youtube/v3/"_s; });
        LogCapture log;
        fetch(YoutubeRequestType::search, u"UC1"_s, u"dawn"_s).verifyFailure();
        // The count is one request when the row is answered by this server, and none when it is
        // answered elsewhere.
        QCOMPARE(server.requests().size(), base == server.base() ? 1 : 0);
        QVERIFY(!log.lines().isEmpty());
        // Every failure is logged, and no logged line may contain the key.
        QVERIFY(FailingAnswers::hide(log.lines(), kKey));
    }

    void failsAnUnknownTypeWithoutARequest()
    {
        LogCapture log;
        // 9 is not one of the request types, so the client fails at once, sends nothing and logs
        // the number.
        fetch(YoutubeRequestType(9)).verifyFailure();
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(log.lines(), QStringList{u"Unknown YouTube request type 9"_s});
    }
};

APP_TEST_MAIN(YoutubeClientTest)
#include "tst_youtubeclient.moc"
