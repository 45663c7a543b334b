/*
 * Checks the Vimeo list client against the fixture server. It covers the request address for
 * albums and users with paging, token and a searched query, the mapping of a fixture page to Video
 * objects, picture and id reading from single entries, hasMore from the paging block, and failures
 * with their logs. Whole requests go through fetch, which waits for one requestVideos completion,
 * while readsPictures and readsPaging call VimeoPage directly on parsed JSON.
 */
#include "FailingAnswers.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "VideoPageOutcome.h"
#include "media/vimeo/VimeoClient.h"
#include "media/vimeo/VimeoPage.h"
#include "platform/json/JsonRead.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kToken = SecretMarkers::vimeoAccessToken;

// Always gives a set optional, for comparing against the optional fields of Video.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}

// JSON written with single quotes, which read better inside C++ strings.
QByteArray json(const char *singleQuoted)
{
    // Each single quote becomes a double quote, so no value can hold a quote of its own: {'a':'b'}
    // becomes {"a":"b"}.
    return QByteArray(singleQuoted).replace('\'', '"');
}

} // namespace

class VimeoClientTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> settings;

    // One request and its single completion.
    VideoPageOutcome fetch(VimeoListKind kind, const std::optional<QString> &query = {}, int page = 1)
    {
        VideoPageOutcome outcome;
        // The context lives only for this call; the completion records success, videos and hasMore
        // into the local outcome, which awaitCompletion waits on before it is returned.
        QObject context;
        VimeoClient::requestVideos(u"777"_s, kind, query, page, &context,
                                   [&](bool success, bool hasMore, const QList<std::shared_ptr<Video>> &videos) {
                                       outcome.record(success, videos);
                                       outcome.hasMore = hasMore;
                                   });
        outcome.awaitCompletion();
        return outcome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Base settings for the run; single tests lay their own ScopedConfig over them for one
        // value.
        settings = std::make_unique<ScopedConfig>([this](Config::Settings &changed) {
            changed.vimeoApiRoot = server.base();
            changed.vimeoAccessToken = kToken;
        });
    }
    void init()
    {
        server.clearLog();
        // Both list paths answer an empty data page by default, so a test that routes no fixture
        // still gets a successful empty answer.
        server.route(u"/albums/777/videos"_s, "{\"data\":[]}");
        server.route(u"/users/777/videos"_s, "{\"data\":[]}");
    }

    void buildsAddresses_data()
    {
        QTest::addColumn<VimeoListKind>("kind");
        QTest::addColumn<std::optional<QString>>("query");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("target");
        // The parameter order is fixed: per_page=20, page, access_token, and query last when there
        // is one.
        QTest::newRow("album page 3") << VimeoListKind::album << std::optional<QString>() << kToken
                                      << u"/albums/777/videos?per_page=20&page=3&access_token="_s + kToken;
        // Space, & and = are percent-encoded, so the query a b&page=9 stays one value and cannot
        // add a page parameter.
        QTest::newRow("album page 3 searched")
            << VimeoListKind::album << text("a b&page=9") << kToken
            << u"/albums/777/videos?per_page=20&page=3&access_token="_s + kToken + u"&query=a%20b%26page%3D9"_s;
        // Without a token the access_token parameter is still sent, empty.
        QTest::newRow("user without a token") << VimeoListKind::user << std::optional<QString>() << QString()
                                              << u"/users/777/videos?per_page=20&page=3&access_token="_s;
    }
    void buildsAddresses()
    {
        QFETCH(VimeoListKind, kind);
        QFETCH(std::optional<QString>, query);
        QFETCH(QString, token);
        QFETCH(QString, target);
        ScopedConfig accessToken([&](Config::Settings &changed) { changed.vimeoAccessToken = token; });
        LogCapture log;
        const VideoPageOutcome outcome = fetch(kind, query, 3);
        QVERIFY(outcome.success);
        QCOMPARE(server.targets(), QStringList{target});
        // The token travels in the query, which the log leaves out.
        QCOMPARE(log.lines().first(), u"Requesting: "_s + server.base() + target.left(target.indexOf(u'?')));
    }

    void mapsVideos()
    {
        // Replaces the empty route set in init.
        server.routeFile(u"/albums/777/videos"_s, u"media/vimeo/videos.json"_s);
        const VideoPageOutcome outcome = fetch(VimeoListKind::album);
        QVERIFY(outcome.success);
        // The completion is delivered on the main thread.
        QVERIFY(outcome.onMainThread);
        QVERIFY(outcome.hasMore);
        QCOMPARE(outcome.videos.size(), 2);

        const Video &keeper = *outcome.videos[0];
        QCOMPARE(keeper.vimeoId, text("987"));
        QCOMPARE(keeper.title, text("Lighthouse keeper"));
        QCOMPARE(keeper.description, text("A day at the lighthouse."));
        QCOMPARE(keeper.authorTitle, text("Coastal Films"));
        QCOMPARE(keeper.link, text("https://vimeo.com/987"));
        QCOMPARE(keeper.publishedAt, text("5/3/19 12:00:00 PM"));
        // Of the widths 100, 200, 640 and 1920 only 200 and 1920 count.
        QCOMPARE(keeper.thumbnails.medium.url, text("https://i.vimeocdn.com/video/111-200x150.jpg"));
        QCOMPARE(keeper.thumbnails.high.url, text("https://i.vimeocdn.com/video/111-1920x1080.jpg"));
        // Vimeo entries fill only high and medium; default_ stays unset, as do the fields checked
        // below.
        QCOMPARE(keeper.thumbnails.default_.url, std::nullopt);
        QVERIFY(!keeper.youtubeId && !keeper.directUrl && !keeper.duration && !keeper.channelID && !keeper.tags);

        const Video &rough = *outcome.videos[1];
        QCOMPARE(rough.vimeoId, text("988"));
        QCOMPARE(rough.description, std::nullopt);
        QVERIFY(!rough.thumbnails.high.url && !rough.thumbnails.medium.url);
    }

    void readsPictures_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<std::optional<QString>>("vimeoId");
        QTest::addColumn<std::optional<QString>>("high");
        QTest::addColumn<std::optional<QString>>("medium");
        // Within sizes a later entry of the same width replaces an earlier one, b over a at 1920,
        // and the second 200 entry, having no link, leaves medium unset.
        QTest::newRow("later size wins, a missing link clears")
            << json("{'uri':'/videos/1','pictures':{'sizes':[{'width':1920,'link':'a'},{'width':1920,'link':'b'},"
                    "{'width':200,'link':'c'},{'width':200}]}}")
            << text("1") << text("b") << std::optional<QString>();
        // Only a JSON number counts as a width.
        QTest::newRow("width as text does not count")
            << json("{'uri':'/videos/2','pictures':{'sizes':[{'width':'1920','link':'a'}]}}") << text("2")
            << std::optional<QString>() << std::optional<QString>();
        // Every /videos/ is removed from the uri, not just the first, so /videos//videos/3 leaves
        // 3.
        QTest::newRow("every /videos/ removed")
            << json("{'uri':'/videos//videos/3'}") << text("3") << std::optional<QString>() << std::optional<QString>();
        // An entry that is not an object still gives a Video, with no id and no pictures.
        QTest::newRow("not an object") << QByteArray("7") << std::optional<QString>() << std::optional<QString>()
                                       << std::optional<QString>();
    }
    void readsPictures()
    {
        QFETCH(QByteArray, entry);
        QFETCH(std::optional<QString>, vimeoId);
        QFETCH(std::optional<QString>, high);
        QFETCH(std::optional<QString>, medium);
        const auto video = VimeoPage::videoFromVimeoJson(*JsonRead::document(entry));
        QCOMPARE(video->vimeoId, vimeoId);
        QCOMPARE(video->thumbnails.high.url, high);
        QCOMPARE(video->thumbnails.medium.url, medium);
    }

    void readsPaging_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("hasMore");
        // hasMore is true only when paging.next is text; null or a missing paging block give
        // false.
        QTest::newRow("next is text") << json("{'data':[],'paging':{'next':'/users/1/videos?page=2'}}") << true;
        QTest::newRow("next is null") << json("{'data':[],'paging':{'next':null}}") << false;
        QTest::newRow("no paging") << json("{'data':[]}") << false;
    }
    void readsPaging()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, hasMore);
        QCOMPARE(VimeoPage::fromAnswer(*JsonRead::document(answer))->hasMore, hasMore);
    }

    void reportsFailures_data()
    {
        FailingAnswers::addColumnsAndSharedRows();
        FailingAnswers::addRow("token refused",
                               json("{'error':'You must provide a valid authenticated access token.','link':null,"
                                    "'developer_message':'The access token is invalid.','error_code':8003}"),
                               401, "application/vnd.vimeo.error+json");
    }
    void reportsFailures()
    {
        const QString base = FailingAnswers::serve(server, {u"/albums/777/videos"_s});
        ScopedConfig root([&](Config::Settings &changed) { changed.vimeoApiRoot = base; });
        LogCapture log;
        fetch(VimeoListKind::album, u"sea"_s).verifyFailure();
        // A row served from the fixture server expects exactly one request there; a row whose
        // serve returns another root expects none.
        QCOMPARE(server.requests().size(), base == server.base() ? 1 : 0);
        QVERIFY(!log.lines().isEmpty());
        QVERIFY(FailingAnswers::hide(log.lines(), kToken));
    }

    void failsAnUnknownKindWithoutARequest()
    {
        LogCapture log;
        // 5 is no list kind the client knows: it fails before any request and logs the kind's
        // number.
        fetch(VimeoListKind(5)).verifyFailure();
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(log.lines(), QStringList{u"Unknown Vimeo list kind 5"_s});
    }
};

APP_TEST_MAIN(VimeoClientTest)
#include "tst_vimeoclient.moc"
