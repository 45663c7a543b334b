/*
 * Drives SocialPageRequests against a local FixtureServer to check the exact request target built
 * for each provider, how an answer is read into items and a next-page token, which Pinterest next
 * addresses are kept, and how non-JSON or unreachable answers complete. initTestCase points both
 * configured API roots at the server for the whole run. init clears the server's request log
 * before each row. cleanup checks that no captured log line holds any test key, then clears the
 * log. Every fetch goes through the one shared requests object, and cleanupTestCase checks at the
 * end that each request completed once.
 */
#include "../SocialPageRequest.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "social/facebook/FacebookProvider.h"
#include "social/instagram/InstagramProvider.h"
#include "social/pinterest/PinterestProvider.h"

#include <QApplication>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// The nested field lists are written with braces already percent-encoded as %7B and %7D, because
// expected targets are compared byte for byte with what the server received.
const QString kFacebookFields =
    u"fields=comments.limit(50).summary(1),likes.limit(0).summary(1),from,picture,message,story,id,created_time,"
    "full_picture,attachments%7Btitle,url_unshimmed,media,media_type,subattachments%7D"_s;
// Same form as the Facebook list; the Instagram targets end their query with this list.
const QString kInstagramFields =
    u"fields=caption,id,ig_id,comments_count,timestamp,permalink,owner%7Bprofile_picture_url,name%7D,media_url,"
    "media_type,like_count,comments,username,children%7Bmedia_url,media_type%7D,thumbnail_url"_s;
// Expected first-page Facebook target, path and query only. Next-page rows append their paging
// parameters after it, so the field list must stay last in the first-page query.
const QString kFacebookPage1 = u"/v4.0/104958162837/posts/?access_token=TEST_PAGE_TOKEN&date_format=U&"_s
                               + kFacebookFields;
// The board row with reserved characters derives its expected target from this one by replacing
// the board and the token.
const QString kPinterestPage1 =
    u"/v1/boards/saltmere/boats/pins/?fields=id,original_link,note,image,media,attribution,created_at,counts&limit=100&"
    "access_token=TEST_PIN_TOKEN"_s;
// Every key these tests send, plus the raw and partly encoded forms of the reserved-character key;
// cleanup fails a row if any captured log line contains one of them.
const QStringList kKeys{u"TEST_PAGE_TOKEN"_s, u"TEST_IG_TOKEN"_s, u"TEST_PIN_TOKEN"_s, u"a+b=c"_s, u"a%2Bb"_s};

// Any name other than the first two falls through to Pinterest, so a misspelled provider in a data
// row quietly tests Pinterest.
std::shared_ptr<const SocialProvider> providerNamed(const QString &name)
{
    if (name == u"facebook"_s)
        return std::make_shared<FacebookProvider>();
    if (name == u"instagram"_s)
        return std::make_shared<InstagramProvider>();
    return std::make_shared<PinterestProvider>();
}

// Reads the fixture's object.next as text: "paging" for the Graph fixtures, "page" for Pinterest.
// A missing member yields an empty QString, which the tests treat as "first page".
QString nextAddressOf(const QString &fixture, const QString &object)
{
    return QJsonDocument::fromJson(FixtureServer::fixture(u"social/"_s + fixture))[object][u"next"_s].toString();
}

} // namespace

class SocialClientTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Held by pointer because the override can only be built once server.base() is known in
    // initTestCase; it then lives as long as the test object.
    std::unique_ptr<ScopedConfig> roots;
    // Declared before requests, so it is constructed first and destroyed after the requests object
    // that was given it.
    QObject context;
    // Collects log lines; tests compare its result lines and cleanup scans them for keys.
    LogCapture log;
    SocialPageRequests requests{&context};

    // Sets only nextPageToken in the params. The tests read the returned outcome as soon as this
    // returns and treat it as complete.
    std::shared_ptr<SocialPageOutcome> fetch(const QString &provider, const QString &identifier,
                                             const std::optional<QString> &key,
                                             const std::optional<QString> &nextPageToken = {})
    {
        SocialRequestParams params;
        params.nextPageToken = nextPageToken;
        return requests.fetch(providerNamed(provider), identifier, key, params);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both roots name the same server, so Graph and Pinterest requests share one request log
        // and are told apart only by their paths.
        roots = std::make_unique<ScopedConfig>([this](Config::Settings &settings) {
            settings.graphApiRoot = server.base();
            settings.pinterestApiRoot = server.base();
        });
    }
    // Without this, server.targets() in sendsAddresses would also hold requests from earlier rows.
    void init() { server.clearLog(); }
    void cleanup()
    {
        // Runs after every row, including failing ones, so a key leaked into any log line fails
        // the row that logged it.
        verifyNoLineHolds(log.lines(), kKeys);
        log.clear();
    }
    // Checked once at the end, over every request made through the shared object in all test
    // functions.
    void cleanupTestCase() { requests.verifyEachCompletedOnce(); }

    // The raw request targets, byte for byte. Values from the tab or a next address are encoded as
    // values; plain ids and tokens keep the address exactly.
    void sendsAddresses_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nextPageToken"); // empty: first page
        // The path and query as the server received them, without scheme or host.
        QTest::addColumn<QString>("target");

        // A next address on the public Graph host. The expected targets still go to the fixture
        // server under kFacebookPage1, so only the paging parameters of a next address are carried
        // over, not its host.
        const QString graphNext = u"https://graph.facebook.com/v4.0/104958162837/posts?access_token=TEST_PAGE_TOKEN"_s;
        QTest::newRow("facebook page 1") << u"facebook"_s << u"104958162837"_s << u"TEST_PAGE_TOKEN"_s << QString()
                                         << kFacebookPage1;
        // The paging values are appended in the fixed order __paging_token, limit, until, each
        // percent-encoded as a value.
        QTest::newRow("facebook page 2") << u"facebook"_s << u"104958162837"_s << u"TEST_PAGE_TOKEN"_s
                                         << nextAddressOf(u"facebook/posts.json"_s, u"paging"_s)
                                         << kFacebookPage1
                                                + u"&__paging_token=enc_AdB%2Bx%3D&limit=25&until=1565000000"_s;
        // The next address holds limit=10 and __paging_token=abc in the other order and has no
        // until. The target reorders them to __paging_token=abc&limit=10 and still sends until
        // with an empty value.
        QTest::newRow("next without until") << u"facebook"_s << u"104958162837"_s << u"TEST_PAGE_TOKEN"_s
                                            << graphNext + u"&limit=10&__paging_token=abc"_s
                                            << kFacebookPage1 + u"&__paging_token=abc&limit=10&until="_s;
        // until appears twice, and the second value, %zz, cannot be decoded. The expected target
        // sends until empty rather than the earlier 1565000000, while caf%C3%A9 decodes and is
        // encoded again unchanged.
        QTest::newRow("undecodable value drops its name")
            << u"facebook"_s << u"104958162837"_s << u"TEST_PAGE_TOKEN"_s
            << graphNext + u"&until=1565000000&limit=25&until=%zz&__paging_token=caf%C3%A9"_s
            << kFacebookPage1 + u"&__paging_token=caf%C3%A9&limit=25&until="_s;
        // The ampersand, equals sign, hash and plus are encoded in both the path and the query, so
        // a+b=c is sent as a%2Bb%3Dc and cannot add parameters or a fragment.
        QTest::newRow("identifier and key as values")
            << u"facebook"_s << u"harbour&limit=1#x"_s << u"a+b=c"_s << QString()
            << u"/v4.0/harbour%26limit%3D1%23x/posts/?access_token=a%2Bb%3Dc&date_format=U&"_s + kFacebookFields;
        // Unlike the Facebook posts/ path, this path has no trailing slash.
        const QString instagramPage1 = u"/v4.0/17841400000000000/media?access_token=TEST_IG_TOKEN&date_format=U&"_s
                                       + kInstagramFields;
        QTest::newRow("instagram page 1")
            << u"instagram"_s << u"17841400000000000"_s << u"TEST_IG_TOKEN"_s << QString() << instagramPage1;
        // The Instagram cursor arrives as after. __paging_token and until are sent empty, limit is
        // 25, and after is appended last.
        QTest::newRow("instagram page 2 by cursor")
            << u"instagram"_s << u"17841400000000000"_s << u"TEST_IG_TOKEN"_s
            << nextAddressOf(u"instagram/media.json"_s, u"paging"_s)
            << instagramPage1 + u"&__paging_token=&limit=25&until=&after=QVFIUmx1"_s;
        // The board identifier keeps its slash in the path.
        QTest::newRow("pinterest page 1")
            << u"pinterest"_s << u"saltmere/boats"_s << u"TEST_PIN_TOKEN"_s << QString() << kPinterestPage1;
        // The space becomes %20 and the ampersand %26, while the slash between user and board is
        // kept; the key is encoded as in the Facebook row.
        QTest::newRow("pinterest board and key as values")
            << u"pinterest"_s << u"salt mere/boats&x"_s << u"a+b=c"_s << QString()
            << QString(kPinterestPage1)
                   .replace(u"saltmere/boats"_s, u"salt%20mere/boats%26x"_s)
                   .replace(u"TEST_PIN_TOKEN"_s, u"a%2Bb%3Dc"_s);
        // The fixture's page.next holds a {{base}} placeholder. The expected target is that
        // address with the placeholder removed, so the next address is requested as given and not
        // rebuilt from its parameters.
        const QString pinterestNext = nextAddressOf(u"pinterest/pins.json"_s, u"page"_s);
        QTest::newRow("pinterest page 2 is page.next") << u"pinterest"_s << u"saltmere/boats"_s << u"TEST_PIN_TOKEN"_s
                                                       << pinterestNext << QString(pinterestNext).remove(u"{{base}}"_s);
    }
    void sendsAddresses()
    {
        QFETCH(QString, provider);
        QFETCH(QString, identifier);
        QFETCH(QString, key);
        QFETCH(QString, nextPageToken);
        QFETCH(QString, target);
        // replace changes nextPageToken in place before it is wrapped; an empty column means no
        // token, that is, the first page.
        fetch(provider, identifier, key,
              nextPageToken.isEmpty() ? std::nullopt
                                      : std::optional(nextPageToken.replace(u"{{base}}"_s, server.base())));
        // Exactly one request per row, since init cleared the log.
        QCOMPARE(server.targets(), QStringList{target});
    }

    // The expected token is read from the same fixture the server returns, so the parsed token
    // must match that fixture's next text.
    void readsPages_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("nextPageToken");
        QTest::newRow("facebook") << u"facebook"_s << u"facebook/posts.json"_s << 5
                                  << nextAddressOf(u"facebook/posts.json"_s, u"paging"_s);
        QTest::newRow("instagram") << u"instagram"_s << u"instagram/media.json"_s << 2
                                   << nextAddressOf(u"instagram/media.json"_s, u"paging"_s);
        QTest::newRow("pinterest") << u"pinterest"_s << u"pinterest/pins.json"_s << 1
                                   << nextAddressOf(u"pinterest/pins.json"_s, u"page"_s);
    }
    void readsPages()
    {
        QFETCH(QString, provider);
        QFETCH(QString, fixture);
        QFETCH(int, items);
        QFETCH(QString, nextPageToken);
        // All three paths are routed in every row, and only the one for the row's provider is
        // requested; the same identifier also stands in the Pinterest board path.
        server.routeFile(u"/v4.0/104958162837/posts/"_s, u"social/facebook/posts.json"_s);
        server.routeFile(u"/v4.0/104958162837/media"_s, u"social/instagram/media.json"_s);
        server.routeFile(u"/v1/boards/104958162837/pins/"_s, u"social/pinterest/pins.json"_s);
        const auto outcome = fetch(provider, u"104958162837"_s, u"TEST_PAGE_TOKEN"_s);
        QVERIFY(outcome->success);
        QCOMPARE(outcome->items->size(), items);
        // The fixture's {{base}} placeholder is replaced with the live server address before
        // comparing.
        QCOMPARE(outcome->nextPageToken, std::optional(nextPageToken.replace(u"{{base}}"_s, server.base())));
        // Only the prefix is checked; the byte count that follows depends on the fixture size.
        QVERIFY(log.lines().first().startsWith(u"Result: HTTP 200, "_s));
    }

    // A next address is fetched as it is, token and all: only one on the API's own origin counts.
    void pinterestFollowsOnlyItsOrigin_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("followed");
        QTest::newRow("api origin") << u"{{base}}/v1/boards/b/pins/?cursor=x"_s << true;
        QTest::newRow("other host") << u"https://api.pinterest.example/v1/boards/b/pins/?cursor=x"_s << false;
        // Loopback on a different port from the server's, so host and scheme alone are not enough.
        QTest::newRow("other port") << u"http://127.0.0.1:1/v1/boards/b/pins/?cursor=x"_s << false;
        // The server's own address with https in place of http.
        QTest::newRow("other scheme") << u"{{https base}}/v1/boards/b/pins/?cursor=x"_s << false;
        // A bare query with no scheme or host is never kept as a next page.
        QTest::newRow("not an address") << u"cursor=x"_s << false;
    }
    void pinterestFollowsOnlyItsOrigin()
    {
        QFETCH(QString, next);
        QFETCH(bool, followed);
        // {{https base}} does not contain {{base}}, so the first replacement cannot alter it; the
        // copy keeps server.base() itself unchanged.
        next.replace(u"{{base}}"_s, server.base())
            .replace(u"{{https base}}"_s, QString(server.base()).replace(u"http:"_s, u"https:"_s));
        // The smallest answer the parser sees: an empty data list and page.next.
        const QJsonObject answer{{u"data"_s, QJsonArray()}, {u"page"_s, QJsonObject{{u"next"_s, next}}}};
        // Parsed directly, with no request. The accepted origin is the configured Pinterest root,
        // which initTestCase set to the server base.
        const SocialPage page = PinterestProvider().parseRequest(answer);
        // A kept next address is returned verbatim; any other gives no token.
        QCOMPARE(page.nextPageToken, followed ? std::optional(next) : std::nullopt);
    }

    // Status codes play no part: any JSON is a page, anything else a failure.
    void completesOnceOnFailure_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("items"); // -1: no list
        // Served as text/html by the routing below, since it begins with '<'.
        const QByteArray html = "<html><body>Service unavailable</body></html>";
        // Status 0 sends the request to a closed port, so there is no HTTP answer at all.
        QTest::newRow("closed port") << u"facebook"_s << 0 << QByteArray() << false << -1;
        QTest::newRow("html at 200") << u"facebook"_s << 200 << html << false << -1;
        QTest::newRow("html at 502") << u"instagram"_s << 502 << html << false << -1;
        // A JSON error object at status 400 still counts as a successful page with an empty item
        // list.
        QTest::newRow("graph 400 error object")
            << u"facebook"_s << 400 << FixtureServer::fixture(u"social/facebook/error.json"_s) << true << 0;
        // A data member that is an object rather than an array gives zero items, not a failure.
        QTest::newRow("data not a list") << u"facebook"_s << 200 << QByteArray(R"({"data": {"id": "1"}})") << true << 0;
        // A bare number is valid JSON here and gives a successful empty page.
        QTest::newRow("bare 42") << u"instagram"_s << 200 << QByteArray("42") << true << 0;
        QTest::newRow("pinterest 401 error object")
            << u"pinterest"_s << 401
            << QByteArray(R"({"status": "failure", "code": 3, "message": "Authorization failed."})") << true << 0;
        // HTML fails for Pinterest just as for the Graph providers, even at 200.
        QTest::newRow("pinterest html at 200") << u"pinterest"_s << 200 << html << false << -1;
    }
    void completesOnceOnFailure()
    {
        QFETCH(QString, provider);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, items);
        // A zero status points both roots at a port where nothing listens.
        const QString root = status ? server.base() : FixtureServer::closedPortUrl(QString()).toString();
        // A second override for this row alone, setting both roots to the chosen address.
        ScopedConfig settings(
            [&](Config::Settings &changed) { changed.graphApiRoot = changed.pinterestApiRoot = root; });
        // The same body and status are served on all three paths, so whichever provider the row
        // names finds its answer.
        for (const QString &path : {u"/v4.0/17/posts/"_s, u"/v4.0/17/media"_s, u"/v1/boards/17/pins/"_s})
            server.route(path, body, status, body.startsWith('<') ? "text/html" : "application/json");
        const auto outcome = fetch(provider, u"17"_s, u"TEST_PAGE_TOKEN"_s);
        QCOMPARE(outcome->success, success);
        // A missing item list is read as -1, matching the column's convention.
        QCOMPARE(outcome->items ? int(outcome->items->size()) : -1, items);
        // No failure or error object yields a next-page token.
        QCOMPARE(outcome->nextPageToken, std::nullopt);
        // The outcome must report completion on the main thread in every case, including a closed
        // port.
        QVERIFY(outcome->onMainThread);
        // Exactly one result line per request. For example, the 502 row logs "Result: HTTP 502, "
        // followed by the HTML body's byte count.
        QCOMPARE(log.lines(), QStringList{status ? u"Result: HTTP %1, %2 bytes"_s.arg(status).arg(body.size())
                                                 : u"Result: no response"_s});
    }
};

APP_TEST_MAIN(SocialClientTest)
#include "tst_socialclient.moc"
