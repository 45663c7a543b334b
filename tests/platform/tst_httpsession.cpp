/*
 * Checks HttpSession, which sends requests as HttpClient does but keeps its own cookies and an
 * optional RequestAdapter. fetch runs any send function with a context and counts completions, and
 * get sends through one session's get. initTestCase sets the /login route, which sets a cookie,
 * and the /page route the tests share. Each test then reads the headers FixtureServer logged to
 * see which cookie, adapter header or credentials a request carried.
 */
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpSession.h"
#include "platform/network/RequestAdapter.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using platform::HttpClient;
using platform::HttpResponse;
using platform::HttpSession;

namespace {

// Adds X-Adapted with a fixed value to each request it adapts, so the server log shows which
// adapter was in place.
class HeaderAdapter : public platform::RequestAdapter
{
public:
    explicit HeaderAdapter(QByteArray value)
        : m_value(std::move(value))
    {
    }
    QNetworkRequest adapt(const QNetworkRequest &request) const override
    {
        QNetworkRequest adapted(request);
        adapted.setRawHeader("X-Adapted"_ba, m_value);
        return adapted;
    }

private:
    QByteArray m_value;
};

} // namespace

class HttpSessionTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // One GET through send, waited for; answers how many completions came.
    int fetch(const std::function<void(QObject *, HttpClient::Completion)> &send, HttpResponse *result = nullptr)
    {
        QObject context;
        int calls = 0;
        send(&context, [&](const HttpResponse &response) {
            ++calls;
            if (result)
                *result = response;
        });
        // Returns the count seen when the first completion arrives, or 0 if none comes within
        // waitUntil's limit.
        return waitUntil([&] { return calls > 0; }) ? calls : 0;
    }
    int get(HttpSession &session, const QString &path, HttpResponse *result = nullptr)
    {
        return fetch([&](QObject *context,
                         HttpClient::Completion done) { session.get(server.url(path), context, std::move(done)); },
                     result);
    }

private Q_SLOTS:
    void initTestCase()
    {
        FixtureServer::Reply login;
        login.body = "{}";
        // Path=/ lets the cookie apply to /page as well.
        login.headers = {{"Set-Cookie", "shop_session=abc123; Path=/; HttpOnly"}};
        server.route(u"/login"_s, login);
        server.route(u"/page"_s, "{}");
    }

    void cookiesGoOnlyWithTheSessionThatGotThem()
    {
        HttpSession session;
        HttpSession otherSession;
        QCOMPARE(get(session, u"/login"_s), 1);
        QCOMPARE(session.cookies().size(), 1);
        QCOMPARE(session.cookies().first().name(), "shop_session"_ba);

        // Clears the log so that requests holds only the three /page requests below, in order.
        server.clearLog();
        QCOMPARE(get(session, u"/page"_s), 1);
        QCOMPARE(get(otherSession, u"/page"_s), 1);
        // A plain HttpClient::get must not carry the session's cookie either.
        QCOMPARE(fetch([&](QObject *context, HttpClient::Completion done) {
                     HttpClient::get(server.url(u"/page"_s), context, std::move(done));
                 }),
                 1);
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].header("Cookie"), "shop_session=abc123"_ba);
        QVERIFY(requests[1].header("Cookie").isEmpty());
        QVERIFY(requests[2].header("Cookie").isEmpty());
        QVERIFY(otherSession.cookies().isEmpty());
    }

    void clearForgetsEveryCookie()
    {
        HttpSession session;
        get(session, u"/login"_s);
        // After clear the next request carries no cookie at all.
        session.clear();
        QVERIFY(session.cookies().isEmpty());
        server.clearLog();
        get(session, u"/page"_s);
        QVERIFY(server.requests().last().header("Cookie").isEmpty());
    }

    void adapterRewritesRequestsUntilReplaced()
    {
        HttpSession session;
        session.setRequestAdapter(std::make_shared<HeaderAdapter>("first"_ba));
        server.clearLog();
        get(session, u"/page"_s);
        session.setRequestAdapter(std::make_shared<HeaderAdapter>("second"_ba));
        get(session, u"/page"_s);
        // A null adapter removes rewriting, so the third request has no X-Adapted header.
        session.setRequestAdapter(nullptr);
        get(session, u"/page"_s);
        const auto requests = server.requests();
        QCOMPARE(requests[0].header("X-Adapted"), "first"_ba);
        QCOMPARE(requests[1].header("X-Adapted"), "second"_ba);
        QVERIFY(requests[2].header("X-Adapted").isEmpty());
    }

    void refusesOtherSchemesLikeATransportFailure()
    {
        HttpSession session;
        HttpResponse response;
        QCOMPARE(fetch(
                     [&](QObject *context, HttpClient::Completion done) {
                         // Schemes other than HTTP are refused, and the query stays out of the
                         // error text.
                         session.get(QUrl(u"file:///etc/passwd?key=secret"_s), context, std::move(done));
                     },
                     &response),
                 1);
        QVERIFY(response.isTransportFailure());
        QVERIFY(!response.errorText.contains("secret"_L1));
    }

    void credentialsFollowRedirectsWithinTheirOriginOnly_data()
    {
        QTest::addColumn<bool>("credentials");
        QTest::addColumn<bool>("sameOrigin");
        QTest::newRow("credentials, same origin") << true << true;
        QTest::newRow("credentials, other origin") << true << false;
        QTest::newRow("no credentials, other origin") << false << false;
    }
    void credentialsFollowRedirectsWithinTheirOriginOnly()
    {
        QFETCH(bool, credentials);
        QFETCH(bool, sameOrigin);
        FixtureServer elsewhere;
        FixtureServer &target = sameOrigin ? server : elsewhere;
        target.route(u"/landing"_s, "{}");
        server.route(u"/moved"_s, FixtureServer::redirect(target.url(u"/landing"_s).toEncoded()));
        const HttpClient::Headers headers = credentials ? HttpClient::Headers{{"Authorization", "Bearer tok"}}
                                                        : HttpClient::Headers{};

        HttpSession session;
        HttpResponse response;
        QCOMPARE(fetch(
                     [&](QObject *context, HttpClient::Completion done) {
                         session.get(server.url(u"/moved"_s), context, std::move(done), headers);
                     },
                     &response),
                 1);
        // A cross-origin redirect is followed only when no credentials ride on the request; with
        // them it fails with status 0.
        const bool followed = sameOrigin || !credentials;
        QCOMPARE(response.statusCode, followed ? 200 : 0);
        QCOMPARE(target.count(u"/landing"_s), followed ? 1 : 0);
        if (followed && credentials)
            QCOMPARE(target.requests().last().header("Authorization"), "Bearer tok"_ba);
    }

    void dropsCompletionsWithTheirContextOrTheSession()
    {
        server.route(u"/held"_s, "late");
        server.hold(u"/held"_s);
        bool called = false;
        auto *context = new QObject;
        QObject survivor;
        // Held in a unique_ptr so the session can be destroyed while both requests are still held.
        auto session = std::make_unique<HttpSession>();
        session->get(server.url(u"/held"_s), context, [&](const HttpResponse &) { called = true; });
        session->get(server.url(u"/held"_s), &survivor, [&](const HttpResponse &) { called = true; });
        // Both requests must reach the server before their context and the session go away.
        QTRY_COMPARE(server.count(u"/held"_s), 2);
        delete context;
        // Destroying the session also drops the completion of the request whose context, survivor,
        // still lives.
        session.reset();
        server.release(u"/held"_s);
        // A completion that was still coming would be queued behind this round trip.
        HttpSession later;
        QCOMPARE(get(later, u"/page"_s), 1);
        QVERIFY(!called);
    }
};

APP_TEST_MAIN(HttpSessionTest)
#include "tst_httpsession.moc"
