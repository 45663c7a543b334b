/*
 * Tests the Twitter provider against a local fixture server: each case routes canned bodies or
 * statuses, fetches one page through SocialPageRequests, and checks the request path and query,
 * the page token written back, the outcome and the console lines. After every test, cleanup
 * recomputes the OAuth 1.0a signature of each request the server logged and checks that no log
 * line holds a credential or the unused key. initTestCase must run first, since the ScopedConfig
 * it makes points the provider at the server and supplies the credentials that verifySignature
 * compares against.
 */
#include "../SocialPageRequest.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "platform/network/OAuth1Signer.h"
#include "social/twitter/TwitterProvider.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using platform::OAuth1Signer;

namespace {

// The four secrets the configuration hands the provider; the same values are the expected header
// fields, the signing input and the strings the log must never hold.
const OAuth1Signer::Credentials kCredentials{SecretMarkers::twitterConsumerKey, SecretMarkers::twitterConsumerSecret,
                                             SecretMarkers::twitterAccessToken,
                                             SecretMarkers::twitterAccessTokenSecret};
const QString kTimeline = u"/1.1/statuses/user_timeline.json"_s;
const QString kSearch = u"/1.1/search/tweets.json"_s;
// Fixed query items every timeline request carries, as raw items; each row appends its screen_name
// and optional max_id.
const QStringList kTimelineQuery{u"count=20"_s,           u"trim_user=false"_s,          u"exclude_replies=true"_s,
                                 u"include_rts=false"_s,  u"contributor_details=true"_s, u"include_entities=true"_s,
                                 u"tweet_mode=extended"_s};
const QStringList kSearchQuery{u"result_type=mixed"_s, u"count=20"_s, u"include_entities=true"_s,
                               u"tweet_mode=extended"_s};

// The fields of an OAuth Authorization header, decoded.
QHash<QString, QString> authorizationFields(const QByteArray &header)
{
    // A header that does not start with "OAuth " yields no fields, so every later comparison in
    // verifySignature fails instead of passing on an empty header.
    QHash<QString, QString> fields;
    if (!header.startsWith("OAuth "))
        return fields;
    for (const QByteArray &field : header.mid(6).split(',')) {
        const QByteArray trimmed = field.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        const QByteArray quoted = trimmed.mid(equals + 1);
        // Only items of the form key="value" with a non-empty key are kept; for
        // oauth_nonce="ab%2Bc" the entry is oauth_nonce to ab+c.
        if (equals > 0 && quoted.size() >= 2 && quoted.startsWith('"') && quoted.endsWith('"'))
            fields.insert(QString::fromLatin1(trimmed.left(equals)),
                          QString::fromUtf8(QByteArray::fromPercentEncoding(quoted.mid(1, quoted.size() - 2))));
    }
    return fields;
}

// The decoded parameters of a raw request target, in wire order.
OAuth1Signer::Parameters queryOf(const QString &target)
{
    OAuth1Signer::Parameters parameters;
    // section(u'?', 1) keeps everything after the first '?', so a target with no query gives no
    // parameters; empty pieces from "&&" are skipped.
    for (const QString &piece : target.section(u'?', 1).split(u'&', Qt::SkipEmptyParts)) {
        const auto decoded = [](const QString &part) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toLatin1()));
        };
        // The value is everything after the first '=', so "k=a=b" gives k to a=b; a piece without
        // '=' gives an empty value.
        parameters.append({decoded(piece.section(u'=', 0, 0)), decoded(piece.section(u'=', 1))});
    }
    return parameters;
}

// Lets query items be compared as a set, since the provider's item order is not part of the
// contract checked here.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TwitterProviderTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Made in initTestCase and kept for the whole run, so every test sees the fixture server as
    // the API root.
    std::unique_ptr<ScopedConfig> settings;
    QObject context;
    LogCapture log;
    // Tracks every fetch made through it; cleanupTestCase checks that each completed exactly once.
    SocialPageRequests requests{&context};

    std::shared_ptr<SocialPageOutcome> fetch(const QString &identifier, SocialRequestParams &params)
    {
        // The key argument is never meant to surface: cleanup fails the test if "UNUSED_KEY"
        // appears in any log line.
        return requests.fetch(std::make_shared<TwitterProvider>(), identifier, u"UNUSED_KEY"_s, params);
    }
    std::shared_ptr<SocialPageOutcome> fetch(const QString &identifier, const std::optional<QString> &token = {})
    {
        SocialRequestParams params;
        // An empty optional asks for the first page.
        params.nextPageToken = token;
        return fetch(identifier, params);
    }

    // What the service would recompute: the signature of the request as it arrived.
    void verifySignature(const FixtureServer::Request &request)
    {
        const QHash<QString, QString> fields = authorizationFields(request.header("Authorization"));
        QCOMPARE(fields.value(u"oauth_consumer_key"_s), kCredentials.consumerKey);
        QCOMPARE(fields.value(u"oauth_token"_s), kCredentials.token);
        QCOMPARE(fields.value(u"oauth_signature_method"_s), u"HMAC-SHA1"_s);
        QCOMPARE(fields.value(u"oauth_version"_s), u"1.0"_s);
        const QString nonce = fields.value(u"oauth_nonce"_s);
        // The nonce must be exactly 32 ASCII letters or digits; the nonce itself is printed when
        // it is not.
        QVERIFY2(QRegularExpression(u"^[A-Za-z0-9]{32}$"_s).match(nonce).hasMatch(), qPrintable(nonce));
        const qint64 timestamp = fields.value(u"oauth_timestamp"_s).toLongLong();
        // Allows ten minutes of clock difference either way between the signing and this check.
        QVERIFY(qAbs(QDateTime::currentSecsSinceEpoch() - timestamp) < 600);
        // The address as the server saw it, port included.
        const QByteArray signature = OAuth1Signer::signature(request.method, QUrl(server.base() + request.path),
                                                             queryOf(request.target), kCredentials, nonce, timestamp);
        // Recomputed over the method, the server's base plus the arrived path, and the decoded
        // query in wire order; any change to what the provider signs versus sends shows up here.
        QCOMPARE(fields.value(u"oauth_signature"_s).toLatin1(), signature);
    }

private Q_SLOTS:
    void initTestCase()
    {
        settings = std::make_unique<ScopedConfig>([this](Config::Settings &changed) {
            changed.twitterApiRoot = server.base();
            changed.twitterWebRoot = u"https://twitter.test"_s;
            changed.twitterConsumerKey = kCredentials.consumerKey;
            changed.twitterConsumerSecret = kCredentials.consumerSecret;
            changed.twitterAccessToken = kCredentials.token;
            changed.twitterAccessTokenSecret = kCredentials.tokenSecret;
        });
    }
    // Clears the server's request log so that cleanup only verifies the requests of the current
    // test.
    void init() { server.clearLog(); }
    void cleanup()
    {
        for (const FixtureServer::Request &request : server.requests())
            verifySignature(request);
        // Every request of every test, including failed pages, must carry a valid signature, and
        // no captured line may contain a secret or the key.
        verifyNoLineHolds(log.lines(), {kCredentials.consumerKey, kCredentials.consumerSecret, kCredentials.token,
                                        kCredentials.tokenSecret, u"UNUSED_KEY"_s});
        log.clear();
    }
    void cleanupTestCase() { requests.verifyEachCompletedOnce(); }

    // Path and query of the request: the query as a set of raw (still encoded) items.
    void sendsRequests_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("token"); // empty: first page
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QString>("writtenToken");
        // The first page sends no max_id and leaves the token unset.
        QTest::newRow("timeline") << u"saltmereharbour"_s << QString() << kTimeline
                                  << kTimelineQuery + QStringList{u"screen_name=saltmereharbour"_s} << QString();
        // max_id is the token minus one, and that decreased value is also written back into
        // params.nextPageToken.
        QTest::newRow("timeline after 1000")
            << u"saltmereharbour"_s << u"1000"_s << kTimeline
            << kTimelineQuery + QStringList{u"screen_name=saltmereharbour"_s, u"max_id=999"_s} << u"999"_s;
        // 1161249146483789825 lies beyond the integers a double holds exactly, so the expected
        // 1161249146483789824 proves the decrement is done in 64-bit integers.
        QTest::newRow("timeline after a 19-digit id")
            << u"saltmereharbour"_s << u"1161249146483789825"_s << kTimeline
            << kTimelineQuery + QStringList{u"screen_name=saltmereharbour"_s, u"max_id=1161249146483789824"_s}
            << u"1161249146483789824"_s;
        // The screen name is one percent-encoded value: '&', '=' and the space become %26, %3D and
        // %20 rather than splitting the query.
        QTest::newRow("screen name as a value")
            << u"a&b=c d"_s << QString() << kTimeline << kTimelineQuery + QStringList{u"screen_name=a%26b%3Dc%20d"_s}
            << QString();
        // A leading '?' selects search; the query gets " -filter:retweets" appended and is encoded
        // with %20 for spaces.
        QTest::newRow("search for two words")
            << u"?a b"_s << QString() << kSearch << kSearchQuery + QStringList{u"q=a%20b%20-filter%3Aretweets"_s}
            << QString();
        // Every '?' is removed, not just the leading one, so "?a?b" searches for "ab".
        QTest::newRow("search drops every ?")
            << u"?a?b"_s << u"1000"_s << kSearch
            << kSearchQuery + QStringList{u"q=ab%20-filter%3Aretweets"_s, u"max_id=999"_s} << u"999"_s;
    }
    void sendsRequests()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, token);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QString, writtenToken);
        SocialRequestParams params;
        if (!token.isEmpty())
            params.nextPageToken = token;
        fetch(identifier, params);
        // fetch rewrites params.nextPageToken in place; an empty writtenToken means it must still
        // be unset afterwards.
        QCOMPARE(params.nextPageToken, writtenToken.isEmpty() ? std::nullopt : std::optional(writtenToken));
        const QList<FixtureServer::Request> requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().path, path);
        // The raw query after '?' is compared as a sorted list, so encoding is checked but order
        // is not.
        QCOMPARE(sorted(requests.first().target.section(u'?', 1).split(u'&')), sorted(query));
    }

    void readsPages_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("token");
        // The last tweet has no id_str: the token is the last id there is.
        QTest::newRow("timeline") << u"saltmereharbour"_s << 5 << u"1161249146483789825"_s;
        // The search page's token comes from its metadata, which the log check below also expects
        // to mention.
        QTest::newRow("search") << u"?crab boats"_s << 1 << u"1000"_s;
    }
    void readsPages()
    {
        QFETCH(QString, identifier);
        QFETCH(int, items);
        QFETCH(QString, token);
        // Both routes are set on every row, so whichever path the identifier selects finds its
        // fixture.
        server.routeFile(kTimeline, u"social/twitter/user_timeline.json"_s);
        server.routeFile(kSearch, u"social/twitter/search.json"_s);
        const auto outcome = fetch(identifier);
        QVERIFY(outcome->success);
        QCOMPARE(outcome->items->size(), items);
        QCOMPARE(outcome->nextPageToken, std::optional(token));
        // Only the first item's kind is checked.
        QCOMPARE(outcome->items->first()->itemKind, ItemKind::twitter);
        // A search writes its metadata to the console; a timeline writes nothing.
        const bool search = identifier.startsWith(u'?');
        QCOMPARE(log.lines().size(), search ? 1 : 0);
        if (search)
            QVERIFY(log.lines().first().contains(uR"("max_id_str":"1000")"_s));
    }

    void completesOnceOnFailure_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("items"); // -1: no list
        const QByteArray html = "<html><body>Bad gateway</body></html>";
        const QByteArray unauthorized = FixtureServer::fixture(u"social/twitter/unauthorized.json"_s);
        QTest::newRow("closed port") << u"saltmereharbour"_s << QString() << 0 << QByteArray() << false << -1;
        QTest::newRow("html at 200") << u"saltmereharbour"_s << QString() << 200 << html << false << -1;
        QTest::newRow("html at 502") << u"?harbour"_s << QString() << 502 << html << false << -1;
        QTest::newRow("401 code 32") << u"saltmereharbour"_s << QString() << 401 << unauthorized << false << -1;
        QTest::newRow("search 401") << u"?harbour"_s << QString() << 401 << unauthorized << false << -1;
        QTest::newRow("404") << u"nobody"_s << QString() << 404
                             << FixtureServer::fixture(u"social/twitter/not_found.json"_s) << false << -1;
        QTest::newRow("empty array") << u"saltmereharbour"_s << QString() << 200 << QByteArray("[]") << true << 0;
        QTest::newRow("bare 42") << u"saltmereharbour"_s << QString() << 200 << QByteArray("42") << true << 0;
        QTest::newRow("search without statuses")
            << u"?harbour"_s << QString() << 200 << QByteArray(R"({"statuses": 1})") << true << 0;
        QTest::newRow("token abc") << u"saltmereharbour"_s << u"abc"_s << 200 << QByteArray("[]") << false << -1;
        QTest::newRow("token with a space")
            << u"saltmereharbour"_s << u" 1000"_s << 200 << QByteArray("[]") << false << -1;
        QTest::newRow("smallest token") << u"saltmereharbour"_s << u"-9223372036854775808"_s << 200 << QByteArray("[]")
                                        << false << -1;
        QTest::newRow("token past 64 bits")
            << u"saltmereharbour"_s << u"9223372036854775808"_s << 200 << QByteArray("[]") << false << -1;
    }
    void completesOnceOnFailure()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, items);
        // Status 0 stands for nothing listening: the API root then points at a closed port instead
        // of the server.
        const QString root = status ? server.base() : FixtureServer::closedPortUrl(QString()).toString();
        // Overrides only the API root while apiRoot lives, on top of the settings from
        // initTestCase.
        ScopedConfig apiRoot([&](Config::Settings &changed) { changed.twitterApiRoot = root; });
        for (const QString &path : {kTimeline, kSearch})
            server.route(path, body, status, body.startsWith('<') ? "text/html" : "application/json");
        const auto outcome = fetch(identifier, token.isEmpty() ? std::nullopt : std::optional(token));
        QCOMPARE(outcome->success, success);
        // -1 stands for an outcome with no item list at all, which is distinct from an empty list.
        QCOMPARE(outcome->items ? int(outcome->items->size()) : -1, items);
        // No failure or empty page may offer a next page.
        QCOMPARE(outcome->nextPageToken, std::nullopt);
        QVERIFY(outcome->onMainThread);
        // A token that cannot be decreased fails the page before any request.
        QCOMPARE(server.requests().isEmpty(), !token.isEmpty() || !status);
    }

    // A failed search names the error (without the query); a failed timeline writes nothing.
    void logsFailedSearches_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QStringList>("lines");
        // Only two lines are expected: the error's name and its status, address and error code,
        // with no search words.
        QTest::newRow("search") << u"?harbour"_s
                                << QStringList{u"ErrorX"_s,
                                               u"HTTP 401 from {{base}}/1.1/search/tweets.json, error code 32"_s};
        QTest::newRow("timeline") << u"saltmereharbour"_s << QStringList();
    }
    void logsFailedSearches()
    {
        QFETCH(QString, identifier);
        QFETCH(QStringList, lines);
        for (const QString &path : {kTimeline, kSearch})
            server.route(path, FixtureServer::fixture(u"social/twitter/unauthorized.json"_s), 401);
        QVERIFY(!fetch(identifier)->success);
        // replaceInStrings edits lines in place, putting the server's base where the row wrote
        // {{base}}.
        QCOMPARE(log.lines(), lines.replaceInStrings(u"{{base}}"_s, server.base()));
    }
};

APP_TEST_MAIN(TwitterProviderTest)
#include "tst_twitterprovider.moc"
