/*
 * Exercises HttpClient's static get, postForm and postJson against a local FixtureServer and
 * checks what each completion receives. Each test sets routes on the server before it sends, and
 * fetch waits for one completion, then for quiet, so a second completion fails the test.
 * NetworkRules holds process-wide limits (idle time, ceiling, body size, deadline) that tests
 * change around a single request and put back to their defaults afterwards. Most URLs carry
 * key=secret so every failure can check that errorText never quotes the query.
 */
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/network/HttpClient.h"
#include "platform/network/NetworkRules.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using platform::HttpClient;
using platform::HttpResponse;
namespace NetworkRules = platform::NetworkRules;

// Lets a Reply travel through a QTest data column in the body-limit table.
Q_DECLARE_METATYPE(FixtureServer::Reply)

namespace {
// Body limit for the size tests; the expected error text spells out the same 4096.
constexpr int kLimit = 4096;
}

class HttpClientTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // An HTTPS server whose certificate the client is expected to refuse, used by the untrusted
    // certificate row.
    FixtureServer untrusted{FixtureServer::Scheme::Https};

    // Sends one GET and waits for its single completion.
    void fetchInto(const QUrl &url, HttpResponse &result)
    {
        // The completion is tied to this context, which lives until all the waits below are done.
        QObject context;
        int calls = 0;
        HttpClient::get(url, &context, [&](const HttpResponse &response) {
            ++calls;
            result = response;
        });
        // Waiting for one call, then for quiet, then checking the count again catches a completion
        // delivered twice.
        QTRY_COMPARE(calls, 1);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(calls, 1);
    }
    HttpResponse fetch(const QUrl &url)
    {
        HttpResponse result;
        fetchInto(url, result);
        return result;
    }

private Q_SLOTS:
    void answersWhateverTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("ok") << 200;
        QTest::newRow("not found") << 404;
        QTest::newRow("server error") << 500;
    }
    void answersWhateverTheStatus()
    {
        QFETCH(int, status);
        // The body carries the status, so each row's answer can be told apart from the last row's
        // route.
        server.route(QStringLiteral("/status"), QByteArray("body ") + QByteArray::number(status), status);
        const HttpResponse response = fetch(server.url(QStringLiteral("/status")));
        QCOMPARE(response.statusCode, status);
        QCOMPARE(response.body, QByteArray("body ") + QByteArray::number(status));
        // 404 and 500 still count as an HTTP answer; only transport failures have none.
        QVERIFY(response.hasHttpAnswer());
    }

    void transportFailuresHaveNoHttpAnswer_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("closed port") << FixtureServer::closedPortUrl(QStringLiteral("/x?key=secret"));
        QTest::newRow("untrusted certificate") << untrusted.url(u"/x?key=secret"_s);
        QTest::newRow("dropped") << server.url(QStringLiteral("/drop?key=secret"));
        QTest::newRow("file scheme") << QUrl(QStringLiteral("file:///etc/passwd?key=secret"));
        QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)"));
        QTest::newRow("redirect to file:") << server.url(u"/to-file?key=secret"_s);
        QTest::newRow("redirect to data:") << server.url(u"/to-data?key=secret"_s);
    }
    void transportFailuresHaveNoHttpAnswer()
    {
        FixtureServer::Reply drop;
        drop.drop = FixtureServer::Drop::AfterHead;
        server.route(QStringLiteral("/drop"), drop);
        // Sets up the two redirect routes; following a redirect to file: or data: must end as a
        // transport failure, like the direct file and javascript rows.
        for (const auto &[path, location] : {std::pair{"/to-file", "file:///etc/passwd"}, {"/to-data", "data:,secret"}})
            server.route(QString::fromLatin1(path), FixtureServer::redirect(location));
        QFETCH(QUrl, url);
        const HttpResponse response = fetch(url);
        QVERIFY(response.isTransportFailure());
        QVERIFY(response.body.isEmpty());
        QVERIFY(!response.errorText.isEmpty());
        QVERIFY2(!response.errorText.contains(QLatin1String("secret")), qPrintable(response.errorText));
    }

    void sendsFormPostAndHeaders()
    {
        server.route(QStringLiteral("/form"), "{}");
        QObject context;
        bool done = false;
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("name"), QStringLiteral("value"));
        HttpClient::postForm(server.url(QStringLiteral("/form")), form, &context,
                             [&](const HttpResponse &) { done = true; }, {{"X-Test", "yes"}});
        QTRY_VERIFY(done);
        const auto request = server.requests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        // The form goes out URL-encoded as the request body.
        QCOMPARE(request.body, QByteArray("name=value"));
        QCOMPARE(request.header("X-Test"), QByteArray("yes"));
    }

    void dropsCompletionWhenContextIsGone()
    {
        server.route(QStringLiteral("/held"), "late");
        // The held route keeps the request unanswered until release, so the context can be deleted
        // while the request is in flight.
        server.hold(QStringLiteral("/held"));
        bool called = false;
        auto *context = new QObject;
        HttpClient::get(server.url(QStringLiteral("/held")), context, [&](const HttpResponse &) { called = true; });
        // Waiting until the server has the request makes sure the deletion below happens
        // mid-request.
        QTRY_COMPARE(server.count(QStringLiteral("/held")), 1);
        delete context;
        server.release(QStringLiteral("/held"));
        QVERIFY(waitUntilQuiet());
        QVERIFY(!called);
    }

    void completesOnMainThreadInALaterTurn()
    {
        server.route(QStringLiteral("/main"), "x");
        QObject context;
        bool returned = false;
        bool laterTurn = false;
        bool onMain = false;
        HttpClient::get(server.url(QStringLiteral("/main")), &context, [&](const HttpResponse &) {
            // laterTurn is set only if get had already returned, so a completion run from inside
            // get would leave it false.
            laterTurn = returned;
            onMain = QThread::currentThread() == qApp->thread();
        });
        returned = true;
        QTRY_VERIFY(laterTurn);
        QVERIFY(onMain);
    }

    void timesOut_data()
    {
        QTest::addColumn<int>("clientTimeoutMs");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<int>("ceilingMs");
        // Each row makes one limit 200 ms against a reply delayed 1500 ms: the client-wide idle
        // time, the request's idle time, its total time, or the ceiling. Zeros go where a limit
        // plays no part. The last two rows show the ceiling cutting short a request whose own
        // limits are 60 s.
        QTest::newRow("client-wide") << 200 << 0 << 0 << 0;
        QTest::newRow("idle, this request only") << NetworkRules::defaultIdleMs << 200 << 0 << 0;
        QTest::newRow("whole request") << NetworkRules::defaultIdleMs << 0 << 200 << 0;
        QTest::newRow("ceiling over the request's own idle time") << NetworkRules::defaultIdleMs << 60000 << 0 << 200;
        QTest::newRow("ceiling over the request's own total") << 60000 << 60000 << 60000 << 200;
    }
    void timesOut()
    {
        QFETCH(int, clientTimeoutMs);
        QFETCH(int, idleMs);
        QFETCH(int, totalMs);
        QFETCH(int, ceilingMs);
        NetworkRules::setCeilingMs(ceilingMs);
        FixtureServer::Reply slow;
        slow.delayMs = 1500;
        server.route(QStringLiteral("/slow"), slow);
        NetworkRules::setIdleMs(clientTimeoutMs);
        QObject context;
        std::optional<HttpResponse> response;
        int calls = 0;
        HttpClient::get(server.url(QStringLiteral("/slow")), &context,
                        [&](const HttpResponse &answer) {
                            ++calls;
                            response = answer;
                        },
                        {}, {idleMs, totalMs});
        QTRY_VERIFY(response);
        // The limits are put back before the checks, so a failing check still leaves the defaults
        // for later tests.
        NetworkRules::setIdleMs(NetworkRules::defaultIdleMs);
        NetworkRules::setCeilingMs(0);
        QVERIFY(response->isTransportFailure());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(calls, 1);
    }

    void answersOverTheBodyLimitFailLikeATransportError_data()
    {
        QTest::addColumn<FixtureServer::Reply>("reply");
        QTest::addColumn<bool>("fits");
        FixtureServer::Reply whole;
        whole.body = QByteArray(kLimit, 'x');
        // A body of exactly 4096 bytes with its length announced fits; 4097 does not.
        QTest::newRow("announced, at the limit") << whole << true;
        whole.body.append('x');
        QTest::newRow("announced, one byte over") << whole << false;
        FixtureServer::Reply streamed;
        // Four chunks of 2048 bytes make 8192 with no length announced, so the limit must be
        // caught while reading.
        streamed.chunks = QList<QByteArray>(4, QByteArray(kLimit / 2, 'x'));
        QTest::newRow("streamed without a length") << streamed << false;
    }
    void answersOverTheBodyLimitFailLikeATransportError()
    {
        QFETCH(FixtureServer::Reply, reply);
        QFETCH(bool, fits);
        server.route(u"/large"_s, reply);
        NetworkRules::setBodyLimitBytes(kLimit);
        const HttpResponse response = fetch(server.url(u"/large?key=secret"_s));
        NetworkRules::setBodyLimitBytes(NetworkRules::defaultBodyLimitBytes);
        QCOMPARE(response.isTransportFailure(), !fits);
        // A failed answer carries no body at all, not the part read before the limit.
        QCOMPARE(response.body.size(), fits ? kLimit : 0);
        if (!fits) {
            QVERIFY2(response.errorText.contains(u"larger than 4096 bytes"_s), qPrintable(response.errorText));
            QVERIFY2(!response.errorText.contains(u"secret"_s), qPrintable(response.errorText));
        }
    }

    // A request's credentials and body reach only its own origin; a query is never carried on, and
    // 301, 302 and 303 leave the body behind as before.
    void secretsStayOnTheirOrigin_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        QTest::addColumn<bool>("followed");
        // With 307 and 308 the body would be resent, so those redirects are refused when they
        // leave the origin. 301, 302 and 303 turn the request into a bodiless GET and are
        // followed. An Authorization header refuses even a 302 elsewhere, and a key that is only
        // in the query is followed because the target URL has no query.
        QTest::newRow("form, 307 elsewhere") << "form"_ba << 307 << false << false;
        QTest::newRow("form, 308 elsewhere") << "form"_ba << 308 << false << false;
        QTest::newRow("json, 307 elsewhere") << "json"_ba << 307 << false << false;
        QTest::newRow("form, 307 on its origin") << "form"_ba << 307 << true << true;
        QTest::newRow("form, 301 elsewhere") << "form"_ba << 301 << false << true;
        QTest::newRow("form, 302 elsewhere") << "form"_ba << 302 << false << true;
        QTest::newRow("form, 303 elsewhere") << "form"_ba << 303 << false << true;
        QTest::newRow("authorization, 302 elsewhere") << "authorization"_ba << 302 << false << false;
        QTest::newRow("key in the query, 307 elsewhere") << "query"_ba << 307 << false << true;
    }
    void secretsStayOnTheirOrigin()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        QFETCH(bool, followed);
        FixtureServer elsewhere;
        // Same-origin rows redirect back to server itself, the others to a fresh server on its own
        // port.
        FixtureServer &target = sameOrigin ? server : elsewhere;
        target.route(u"/landing"_s, "{}");
        server.route(u"/moved"_s, FixtureServer::redirect(target.url(u"/landing"_s).toEncoded(), status));
        // Clears the log so that last() below sees only this row's requests.
        server.clearLog();

        QObject context;
        std::optional<HttpResponse> response;
        const auto done = [&](const HttpResponse &answer) { response = answer; };
        QUrlQuery form;
        form.addQueryItem(u"password"_s, u"secret"_s);
        const QUrl moving = server.url(u"/moved"_s);
        if (method == "form")
            HttpClient::postForm(moving, form, &context, done);
        else if (method == "json")
            HttpClient::postJson(moving, R"({"password":"secret"})", &context, done);
        else if (method == "authorization")
            HttpClient::get(moving, &context, done, {{"Authorization", "Bearer secret"}});
        else
            HttpClient::get(server.url(u"/moved?key=secret"_s), &context, done);
        QTRY_VERIFY(response);
        QVERIFY(waitUntilQuiet());

        // A refused redirect ends as a transport failure with status 0.
        QCOMPARE(response->statusCode, followed ? 200 : 0);
        QCOMPARE(response->isTransportFailure(), !followed);
        QVERIFY2(!response->errorText.contains("secret"_L1), qPrintable(response->errorText));
        QCOMPARE(target.count(u"/landing"_s), followed ? 1 : 0);
        if (!sameOrigin) {
            // Whatever reaches the other origin must be a bare GET: no body, no key in its target,
            // no Authorization.
            for (const FixtureServer::Request &request : elsewhere.requests()) {
                QCOMPARE(request.method, "GET"_ba);
                QVERIFY(request.body.isEmpty());
                QVERIFY(!request.target.contains("secret"_L1));
                QVERIFY(request.header("Authorization").isEmpty());
            }
        } else if (followed) {
            // A 307 within the origin sends the form body again.
            QCOMPARE(server.requests().last().body, "password=secret"_ba);
        }
    }

    // An answer that trickles in keeps the idle timeout from ever firing: the deadline ends it.
    void aDrippingAnswerEndsByItsDeadline()
    {
        FixtureServer::Reply dripping;
        dripping.chunks = QList<QByteArray>(100, "x");
        // A 20 s pause between one-byte chunks, against a 500 ms deadline, means the deadline ends
        // the request long before the answer does.
        dripping.chunkPauseMs = 20000;
        server.route(u"/drip"_s, dripping);
        NetworkRules::setDeadlineMs(500);
        QObject context;
        std::optional<HttpResponse> response;
        HttpClient::get(server.url(u"/drip?key=secret"_s), &context,
                        [&](const HttpResponse &answer) { response = answer; });
        // Restoring right after get still lets the 500 ms deadline apply, so the request must take
        // the deadline when it starts.
        NetworkRules::setDeadlineMs(NetworkRules::defaultDeadlineMs);
        QTRY_VERIFY(response);
        QVERIFY(response->isTransportFailure());
        // The error names the path and the limit but not the query.
        QVERIFY2(response->errorText.endsWith(u"/drip took longer than 500 ms"_s), qPrintable(response->errorText));
    }

    void postsFormWithinItsTimeout()
    {
        FixtureServer::Reply slow;
        slow.delayMs = 1500;
        server.route(QStringLiteral("/slow-form"), slow);
        QObject context;
        std::optional<HttpResponse> response;
        HttpClient::postForm(server.url(QStringLiteral("/slow-form")), QUrlQuery(), &context,
                             [&](const HttpResponse &answer) { response = answer; }, {}, {0, 200});
        QTRY_VERIFY(response);
        QVERIFY(response->isTransportFailure());
    }
};

APP_TEST_MAIN(HttpClientTest)
#include "tst_httpclient.moc"
