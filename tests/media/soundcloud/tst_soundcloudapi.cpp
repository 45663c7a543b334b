/*
 * Tests SoundCloudAPI's token exchange and track-page requests against a local FixtureServer. init
 * points the API root at that server through a ScopedConfig, routes fixture replies, clears the
 * server's request log and starts a LogCapture. cleanup then fails on any captured line that holds
 * the client secret, the client id or a token. requestToken and requestTracks count every callback
 * into an outcome struct and wait for the first one. settle() then makes one more round trip, so a
 * duplicate callback would raise the count. requestPage chains the two: a fresh token, then a page
 * fetched with it.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "media/soundcloud/SoundCloudAPI.h"
#include "platform/network/HttpClient.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// The id comes from SecretMarkers so that cleanup can search every log line for it.
const QString kClientId = SecretMarkers::soundCloudClientId;
// Characters a form must escape, so a wrong encoding shows.
const QString kClientSecret = u"s3cr+t&x=y#z%20 q"_s;
// Two pages of the same listing whose offsets differ by the limit: 0 and then 50 with limit=50.
const QString kUserTracks = u"/users/42/tracks?offset=0&limit=50&format=json&linked_partitioning=1"_s;
const QString kNextUserTracks = u"/users/42/tracks?offset=50&limit=50&format=json&linked_partitioning=1"_s;

// What requestAccessToken handed its callback. calls counts invocations, so a test can insist on
// exactly one.
struct TokenOutcome
{
    int calls = 0;
    QString token;
    bool obtained = false;
    // Whether the callback ran on the application's main thread.
    bool onMainThread = false;
};

// Both optionals stay unset until the callback runs. A test can then tell "no tracks given" apart
// from an empty track list.
struct TracksOutcome
{
    int calls = 0;
    std::optional<SoundCloudAPI::Tracks> tracks;
    std::optional<QString> error;
};

// A form body as a form reader sees it: "+" is a space, the rest percent-decoded.
QList<QPair<QString, QString>> formFields(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &field : body.split('&')) {
        // "+" becomes a space before percent-decoding, so an encoded "%2B" still decodes to a
        // literal plus. For example, "a+b=c%26d" yields the name "a b" and the value "c&d".
        const auto decoded = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        // Each field splits at its first "=", so any later "=" stays in the value.
        const qsizetype equals = field.indexOf('=');
        fields.append({decoded(field.left(equals)), decoded(field.mid(equals + 1))});
    }
    return fields;
}

// Collects every value of the header, matching the name case-insensitively. A request that repeats
// Authorization therefore shows all of its values rather than one.
QList<QByteArray> headerValues(const FixtureServer::Request &request, const QByteArray &name)
{
    QList<QByteArray> values;
    for (const auto &[key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

} // namespace

class SoundCloudApiTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Held by pointer so that useApiRoot can end one settings scope and open another inside a
    // single test.
    std::unique_ptr<ScopedConfig> settings;
    std::unique_ptr<LogCapture> log;
    // Receiver passed with every request.
    QObject context;

    void useApiRoot(const QString &root)
    {
        settings.reset(); // restores the shipped settings before the new scope saves them
        settings = std::make_unique<ScopedConfig>([&](Config::Settings &s) {
            s.soundCloudApiRoot = root;
            s.soundCloudClientId = kClientId;
            s.soundCloudClientSecret = kClientSecret;
        });
    }

    // One more round trip through the HTTP client: a second completion would have come by then.
    void settle()
    {
        bool done = false;
        platform::HttpClient::get(server.url(u"/settle"_s), &context,
                                  [&](const platform::HttpResponse &) { done = true; });
        QTRY_VERIFY(done);
    }

    TokenOutcome requestToken()
    {
        TokenOutcome outcome;
        SoundCloudAPI::requestAccessToken(&context, [&](const QString &token, bool obtained) {
            ++outcome.calls;
            outcome.token = token;
            outcome.obtained = obtained;
            outcome.onMainThread = QThread::currentThread() == qApp->thread();
        });
        // Settles only after a first callback. On timeout calls stays 0, and the test's own check
        // of calls reports the failure.
        if (waitUntil([&] { return outcome.calls > 0; }))
            settle();
        return outcome;
    }

    TracksOutcome requestTracks(const QString &token, const QUrl &address)
    {
        TracksOutcome outcome;
        SoundCloudAPI::shared().requestTracks(token, address.toString(), &context,
                                              [&](const auto &tracks, const auto &error) {
                                                  ++outcome.calls;
                                                  outcome.tracks = tracks;
                                                  outcome.error = error;
                                              });
        if (waitUntil([&] { return outcome.calls > 0; }))
            settle();
        return outcome;
    }

    // A page as the audio list asks for it: a new token, then the tracks with it.
    TracksOutcome requestPage(const QString &pathAndQuery)
    {
        const TokenOutcome token = requestToken();
        // The page address is built on the fixture server directly, not from the configured API
        // root.
        return requestTracks(token.token, server.url(pathAndQuery));
    }

private Q_SLOTS:
    void init()
    {
        useApiRoot(server.base());
        // The token and tracks routes serve fixture files. /settle and /me answer with an empty
        // JSON object.
        server.routeFile(u"/oauth2/token"_s, u"media/soundcloud/token.json"_s);
        server.routeFile(u"/users/42/tracks"_s, u"listkit/tracks.json"_s);
        server.route(u"/settle"_s, "{}");
        server.route(u"/me"_s, "{}");
        // Clears setup traffic so that server.requests() starts with the test's own first request.
        server.clearLog();
        // Created last, so only what the test itself logs is captured.
        log = std::make_unique<LogCapture>();
    }

    void cleanup()
    {
        for (const QString &line : log->lines()) {
            // The "tok-" prefix covers every fixture token, such as tok-1 and tok-2.
            for (const QString &secret : {kClientSecret, kClientId, u"tok-"_s})
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
        log.reset();
        settings.reset();
    }

    void tokenRequestIsTheClientCredentialsForm_data()
    {
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<QString>("clientSecret");
        QTest::newRow("settings") << kClientId << kClientSecret;
        // With empty credentials the form must still carry all three fields, with empty values.
        QTest::newRow("empty settings") << QString() << QString();
    }
    void tokenRequestIsTheClientCredentialsForm()
    {
        QFETCH(QString, clientId);
        QFETCH(QString, clientSecret);
        // A nested scope over init's settings. It replaces only the id and the secret, and it is
        // restored when the function returns.
        ScopedConfig credentials([&](Config::Settings &s) {
            s.soundCloudClientId = clientId;
            s.soundCloudClientSecret = clientSecret;
        });
        const TokenOutcome outcome = requestToken();
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(outcome.token, u"tok-1"_s);
        QVERIFY(outcome.obtained);
        QVERIFY(outcome.onMainThread);
        // A successful exchange logs nothing.
        QVERIFY(log->lines().isEmpty());

        // The token POST comes first because init cleared the log. settle's request follows it.
        const FixtureServer::Request request = server.requests().first();
        QCOMPARE(request.method, "POST"_ba);
        QCOMPARE(request.target, u"/oauth2/token"_s);
        QCOMPARE(request.header("Content-Type"), "application/x-www-form-urlencoded"_ba);
        // The credentials travel in the body, never as an Authorization header.
        QVERIFY(request.header("Authorization").isEmpty());
        const QList<QPair<QString, QString>> expected{
            {u"grant_type"_s, u"client_credentials"_s}, {u"client_id"_s, clientId}, {u"client_secret"_s, clientSecret}};
        // The decoded fields are compared in order. The secret's "+", "&", "=", "#", "%20" and
        // space must all survive encoding; an unescaped "&" would split off an extra field.
        QCOMPARE(formFields(request.body), expected);
    }

    // Each row is a reply that the exchange must treat as failure. Status 0 marks the row where
    // nothing listens.
    void tokenFailuresGiveNoTokenOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const auto fixture = [](const char *name) {
            return FixtureServer::fixture("media/soundcloud/"_L1 + QLatin1String(name));
        };
        QTest::newRow("200 without access_token") << 200 << fixture("token_without_access_token.json");
        QTest::newRow("200 access_token not text") << 200 << fixture("token_access_token_not_text.json");
        QTest::newRow("200 bare text") << 200 << "\"tok-bare\""_ba;
        QTest::newRow("200 HTML") << 200 << "<html><body>Service Unavailable</body></html>"_ba;
        QTest::newRow("401 invalid client") << 401 << fixture("token_invalid_client.json");
        // A 401 carrying the success fixture's body checks that the status is decided before the
        // body.
        QTest::newRow("401 with a token") << 401 << fixture("token.json");
        QTest::newRow("closed port") << 0 << QByteArray();
    }
    void tokenFailuresGiveNoTokenOnce()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Keeps only the scheme, host and port of an address where nothing listens, so the token
        // POST cannot connect.
        if (status == 0)
            useApiRoot(FixtureServer::closedPortUrl().adjusted(QUrl::RemovePath).toString());
        else
            server.route(u"/oauth2/token"_s, body, status);
        const TokenOutcome outcome = requestToken();
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(outcome.token, QString());
        QVERIFY(!outcome.obtained);
        QVERIFY(outcome.onMainThread);
        // Exactly one log line, the bare word "Error", with no detail from the reply.
        QCOMPARE(log->lines(), QStringList{u"Error"_s});
    }

    // The client secret goes to the token address's own site alone: a 307 or 308 to another one
    // sends nothing there and gives no token.
    void theTokenFormStaysOnItsSite_data()
    {
        QTest::addColumn<int>("status");
        // sameSite picks the main server as the redirect target. Otherwise the target is a second
        // server on another port.
        QTest::addColumn<bool>("sameSite");
        QTest::newRow("307 elsewhere") << 307 << false;
        QTest::newRow("308 elsewhere") << 308 << false;
        QTest::newRow("307 on its site") << 307 << true;
    }
    void theTokenFormStaysOnItsSite()
    {
        QFETCH(int, status);
        QFETCH(bool, sameSite);
        FixtureServer elsewhere;
        FixtureServer &target = sameSite ? server : elsewhere;
        target.routeFile(u"/moved/token"_s, u"media/soundcloud/token.json"_s);
        // The token route now answers with a redirect of the row's status. 307 and 308 keep the
        // method and body, so following one repeats the secret.
        server.route(u"/oauth2/token"_s, FixtureServer::redirect(target.url(u"/moved/token"_s).toEncoded(), status));
        const TokenOutcome outcome = requestToken();
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(outcome.obtained, sameSite);
        QCOMPARE(outcome.token, sameSite ? u"tok-1"_s : QString());
        // In every row, the other server receives no request at all.
        QVERIFY(elsewhere.requests().isEmpty());
        if (sameSite)
            QVERIFY(server.requests().at(1).body.contains("client_secret"));
    }

    void eachPageCarriesItsOwnNewestToken()
    {
        const TracksOutcome first = requestPage(kUserTracks);
        // The second exchange returns the fixture holding tok-2.
        server.routeFile(u"/oauth2/token"_s, u"media/soundcloud/token_second.json"_s);
        const TracksOutcome second = requestPage(kNextUserTracks);
        QCOMPARE(first.calls, 1);
        QCOMPARE(second.calls, 1);
        QVERIFY(!first.error);
        QCOMPARE(first.tracks->size(), 3);
        QCOMPARE(first.tracks->first()->title, u"Morning Set"_s);

        // Later requests through the session carry the newest token in place of their own.
        bool done = false;
        // The request supplies its own lowercase "authorization" header. The session must replace
        // it, not add to it.
        SoundCloudAPI::shared().sessionManager().get(server.url(u"/me"_s), &context,
                                                     [&](const platform::HttpResponse &) { done = true; },
                                                     {{"authorization", "Bearer stale"}});
        QTRY_VERIFY(done);

        QList<QList<QByteArray>> authorizations;
        for (const FixtureServer::Request &request : server.requests()) {
            // Only the two pages and /me are compared; the token and settle requests are skipped.
            if (request.path != "/oauth2/token"_L1 && request.path != "/settle"_L1)
                authorizations.append(headerValues(request, "Authorization"));
        }
        // One single-value list per request: page one carries tok-1, then page two and /me both
        // carry tok-2, never "Bearer stale".
        const QList<QList<QByteArray>> expected{{"Bearer tok-1"}, {"Bearer tok-2"}, {"Bearer tok-2"}};
        QCOMPARE(authorizations, expected);
    }

    // A 401 whose body is JSON yields an empty track list and no error.
    void errorStatusWithJsonIsAnEmptyPage()
    {
        FixtureServer::Reply unauthorized;
        unauthorized.status = 401;
        unauthorized.body = FixtureServer::fixture(u"media/soundcloud/tracks_unauthorized.json"_s);
        server.route(u"/users/42/tracks"_s, unauthorized);
        const TracksOutcome outcome = requestPage(kUserTracks);
        QCOMPARE(outcome.calls, 1);
        QVERIFY(!outcome.error);
        QVERIFY(outcome.tracks);
        QVERIFY(outcome.tracks->isEmpty());
    }

    void tracksFailuresSayNoConnectionOnce_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("502 HTML") << u"html"_s;
        QTest::newRow("empty body") << u"empty"_s;
        QTest::newRow("dropped connection") << u"drop"_s;
        QTest::newRow("closed port") << u"closed"_s;
    }
    void tracksFailuresSayNoConnectionOnce()
    {
        QFETCH(QString, failure);
        FixtureServer::Reply reply;
        // Only the html row sets a status and body. The empty, drop and closed rows keep Reply's
        // defaults.
        if (failure == "html"_L1) {
            reply.status = 502;
            reply.contentType = "text/html";
            reply.body = "<html><body><h1>502 Bad Gateway</h1></body></html>";
        }
        // AfterHead sends the reply's head, then closes the connection.
        reply.drop = failure == "drop"_L1 ? FixtureServer::Drop::AfterHead : FixtureServer::Drop::No;
        server.route(u"/users/42/tracks"_s, reply);
        // The closed row sends the same path and query to a port where nothing listens, so the
        // route is never reached.
        const QUrl address = failure == "closed"_L1 ? FixtureServer::closedPortUrl(kUserTracks)
                                                    : server.url(kUserTracks);
        // Skips the token exchange, so the one expected log line comes from the tracks failure.
        const TracksOutcome outcome = requestTracks(u"tok-1"_s, address);
        QCOMPARE(outcome.calls, 1);
        QVERIFY(!outcome.tracks);
        QCOMPARE(outcome.error, u"no connection"_s);
        QCOMPARE(log->lines().size(), 1);
        // The logged line must not hold the page's query, for example "offset=".
        QVERIFY2(!log->lines().first().contains("offset="_L1), qPrintable(log->lines().first()));
    }
};

APP_TEST_MAIN(SoundCloudApiTest)
#include "tst_soundcloudapi.moc"
