/*
 * Tests MediaRelay, which leases a loopback address for a remote media address and serves what it
 * fetches from there to the media back end. Two fixture servers stand in for remote hosts: one
 * over plain HTTP and one over HTTPS whose certificate the relay must not accept. Requests go to
 * the lease address through HttpClient, raw QTcpSocket connections or QNetworkAccessManager. They
 * check status, body, forwarded ranges, failure log lines and playlist rewriting, and that idle
 * connections are closed. Further tests check chunked framing of answers without a length, that
 * looping playlists are refused, and that repeated live reloads keep memory bounded.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/av/MediaRelay.h"
#include "platform/av/MediaRelayServer.h"
#include "platform/network/HttpClient.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::HttpClient;
using platform::HttpResponse;
using platform::MediaRelay;

class MediaRelayTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // No request should ever complete on this server, since its certificate fails the handshake.
    FixtureServer untrusted{FixtureServer::Scheme::Https};
    // Read once, and compared byte for byte against what the relay serves.
    const QByteArray clip = FixtureServer::fixture(u"listkit/clip.mp4"_s);

    // What the media back end gets from a loopback address.
    HttpResponse fetch(const QUrl &address, const HttpClient::Headers &headers = {})
    {
        QObject context;
        std::optional<HttpResponse> response;
        HttpClient::get(
            address, &context, [&](const HttpResponse &answer) { response = answer; }, headers);
        // QTRY_VERIFY returns from the function it sits in when it fails, so it runs inside a
        // lambda and fetch still returns. A default HttpResponse is what a test sees when no
        // answer came.
        [&] { QTRY_VERIFY(response); }();
        return response.value_or(HttpResponse());
    }

    // The answer to a GET of address on a kept-alive connection, as the media back end asks, once
    // it ends with body; what came before the connection closed, if it did first.
    static QByteArray ask(QTcpSocket &connection, const QUrl &address, const QByteArray &body)
    {
        // The request carries only the path and a Host header, with no Connection: close, so the
        // connection stays open for a later request.
        connection.write("GET " + address.path().toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        (void)waitUntil([&] {
            answer += connection.readAll();
            return answer.endsWith(body) || connection.state() != QAbstractSocket::ConnectedState;
        });
        return answer;
    }

    static qint64 residentBytes()
    {
        QFile statm(u"/proc/self/statm"_s);
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        // The second field of /proc/self/statm is the resident set in pages, multiplied here by
        // the page size to get bytes. The result is 0 when the file can't be read.
        return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both servers serve the same clip, so only the certificate tells their rows apart.
        for (FixtureServer *each : {&server, &untrusted})
            each->routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
        // A redirect to a file address, which the relay answers with 502 rather than following.
        server.route(u"/to-file"_s, FixtureServer::redirect("file:///etc/passwd"));
    }

    void servesWhatIsLeasedAsItIsFetched_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logLine");
        // The placeholders are filled with each server's base when the test runs, since the ports
        // are only known then.
        QTest::newRow("whole") << u"{{http}}/clip.mp4"_s << QByteArray() << 200 << clip << QString();
        QTest::newRow("a range, as seeking asks")
            << u"{{http}}/clip.mp4"_s << "bytes=100-199"_ba << 206 << clip.mid(100, 100) << QString();
        QTest::newRow("missing") << u"{{http}}/missing.mp4"_s << QByteArray() << 404
                                 << "<html><body><h1>404 Not Found</h1></body></html>"_ba << QString();
        // The log line names the address without its query, so key=secret never reaches the log.
        QTest::newRow("untrusted certificate")
            << u"{{https}}/clip.mp4?key=secret"_s << QByteArray() << 502 << QByteArray()
            << u"Media could not be fetched from {{https}}/clip.mp4: SslHandshakeFailedError"_s;
        QTest::newRow("redirect to file:")
            << u"{{http}}/to-file"_s << QByteArray() << 502 << QByteArray()
            << u"Media could not be fetched from {{http}}/to-file: redirected to an unsupported address"_s;
        // A non-web address still gets a lease, but it is answered with 404 and nothing is logged.
        QTest::newRow("no web address") << u"file:///etc/hostname"_s << QByteArray() << 404 << QByteArray()
                                        << QString();
    }
    void servesWhatIsLeasedAsItIsFetched()
    {
        QFETCH(QString, remote);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, logLine);
        const auto filled = [this](QString text) {
            return text.replace(u"{{http}}"_s, server.base()).replace(u"{{https}}"_s, untrusted.base());
        };
        server.clearLog();
        untrusted.clearLog();
        LogCapture log;
        const auto lease = MediaRelay::lease(QUrl(filled(remote)));
        // The lease address is on loopback and doesn't contain the remote base.
        QCOMPARE(lease->address().host(), u"127.0.0.1"_s);
        QVERIFY(!lease->address().toString().contains(server.base()));

        const HttpResponse response = fetch(lease->address(), range.isEmpty() ? HttpClient::Headers{}
                                                                              : HttpClient::Headers{{"Range", range}});
        QCOMPARE(response.statusCode, status);
        QCOMPARE(response.body, body);
        // Waits for the relay's own work to settle, so late log lines are caught before the
        // comparison.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(log.lines(), logLine.isEmpty() ? QStringList() : QStringList{filled(logLine)});
        QVERIFY(untrusted.requests().isEmpty());
        // The Range header reaches the remote, and the partial answer's Content-Range comes back
        // as bytes 100-199/ followed by the clip's size.
        if (!range.isEmpty()) {
            QCOMPARE(server.requests().last().header("Range"), range);
            QCOMPARE(response.header("Content-Range"), "bytes 100-199/"_ba + QByteArray::number(clip.size()));
        }
    }

    void servesNothingOnceTheLeaseIsGone()
    {
        QUrl address;
        {
            // The lease lives only inside this block. Afterwards its address answers 404 and the
            // remote is not contacted.
            const auto lease = MediaRelay::lease(server.url(u"/clip.mp4"_s));
            address = lease->address();
            QCOMPARE(fetch(address).statusCode, 200);
        }
        server.clearLog();
        QCOMPARE(fetch(address).statusCode, 404);
        QVERIFY(server.requests().isEmpty());
    }

    // Every address a playlist names comes through the relay, and from its own server.
    void playlistsNameOnlyTheRelay()
    {
        FixtureServer other;
        other.route(u"/b.ts"_s, "second", 200, "video/mp2t");
        server.route(u"/live/a.ts"_s, "first", 200, "video/mp2t");
        // The playlist names a relative segment on its own server and an absolute segment on
        // another server.
        server.route(u"/live/index.m3u8"_s,
                     "#EXTM3U\n#EXTINF:6.0,\na.ts\n#EXTINF:6.0,\n" + other.url(u"/b.ts"_s).toEncoded() + "\n", 200,
                     "application/vnd.apple.mpegurl");
        const auto lease = MediaRelay::lease(server.url(u"/live/index.m3u8"_s));
        const HttpResponse playlist = fetch(lease->address());
        QCOMPARE(playlist.statusCode, 200);
        QVERIFY(!playlist.body.contains(server.base().toUtf8()));
        QVERIFY(!playlist.body.contains(other.base().toUtf8()));
        QByteArrayList segments;
        // Every non-tag line is a relay address, and fetching them in order gives each segment
        // from its own server.
        for (const QByteArray &line : playlist.body.split('\n')) {
            if (!line.isEmpty() && !line.startsWith('#'))
                segments.append(fetch(QUrl::fromEncoded(line)).body);
        }
        QCOMPARE(segments, (QByteArrayList{"first", "second"}));
    }

    // A local process that opens connections and never finishes a request (sends nothing, or half
    // a request) holds none of them for long, and cannot keep a player out.
    void connectionsThatAskNothingAreClosed()
    {
        const auto lease = MediaRelay::lease(server.url(u"/clip.mp4"_s));
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        // There are 300 connections. Every odd one sends half a request line with no end of
        // headers, and every even one sends nothing.
        for (int n = 0; n < 300; ++n) {
            silent.push_back(std::make_unique<QTcpSocket>());
            silent.back()->connectToHost(QHostAddress::LocalHost, lease->address().port());
            if (n % 2)
                silent.back()->write("GET " + lease->address().path().toLatin1() + " HTTP/1.1\r\n");
        }
        const auto inState = [&](QAbstractSocket::SocketState state) {
            return std::count_if(silent.begin(), silent.end(),
                                 [state](const auto &socket) { return socket->state() == state; });
        };
        // The fetch is made only once every connection has either connected or failed, so it
        // competes with all of them.
        QTRY_COMPARE(inState(QAbstractSocket::ConnectingState), 0);
        QCOMPARE(fetch(lease->address()).body, clip);
        // In time the relay closes every one of the silent connections.
        QTRY_COMPARE(inState(QAbstractSocket::UnconnectedState), 300);
    }

    // A player's connection kept open between two segments is served, however many connections
    // that ask for nothing come in between: they take one another's places, never a player's.
    void aPlayerKeepsItsConnectionThroughAFlood()
    {
        server.route(u"/live/a.ts"_s, "first", 200, "video/mp2t");
        server.route(u"/live/b.ts"_s, "second", 200, "video/mp2t");
        const auto first = MediaRelay::lease(server.url(u"/live/a.ts"_s));
        const auto second = MediaRelay::lease(server.url(u"/live/b.ts"_s));
        QTcpSocket player;
        player.connectToHost(QHostAddress::LocalHost, first->address().port());
        QTRY_COMPARE(player.state(), QAbstractSocket::ConnectedState);
        // The first answer arrives on the player's connection, which stays open for the second
        // request.
        QVERIFY(ask(player, first->address(), "first").endsWith("\r\n\r\nfirst"));

        std::vector<std::unique_ptr<QTcpSocket>> flood;
        // The flood connects to the same port as the player, 300 connections in all.
        for (int n = 0; n < 300; ++n) {
            flood.push_back(std::make_unique<QTcpSocket>());
            flood.back()->connectToHost(QHostAddress::LocalHost, first->address().port());
        }
        // Once the relay has taken them all in, it has closed at least as many as it holds too many.
        QTRY_VERIFY(
            std::count_if(flood.begin(), flood.end(),
                          [](const auto &socket) { return socket->state() == QAbstractSocket::UnconnectedState; })
            >= qsizetype(flood.size()) + 1 - platform::MediaRelayServer::maxConnections);
        // The second lease's path is asked on the connection made to the first lease's port, and
        // the player must still be answered in full.
        const QByteArray answer = ask(player, second->address(), "second");
        QVERIFY2(answer.startsWith("HTTP/1.1 200 ") && answer.endsWith("\r\n\r\nsecond"), answer.constData());
    }

    // An answer whose upstream gives no length goes to the back end in chunks: it ends with the
    // closing chunk once it has come whole, and with the connection, before that chunk, when its
    // upstream was cut short; so the back end never takes half a medium for the whole.
    void anAnswerWithoutALengthShowsWhetherItCameWhole_data()
    {
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("whole") << false;
        QTest::newRow("cut short") << true;
    }
    void anAnswerWithoutALengthShowsWhetherItCameWhole()
    {
        QFETCH(bool, cutShort);
        // When whole, the body is sent as two chunks with no length. When cut short, it is framed
        // as chunked and the server drops the connection partway through the body.
        FixtureServer::Reply answer;
        answer.contentType = "video/mp4";
        if (cutShort) {
            answer.body = clip;
            answer.drop = FixtureServer::Drop::MidBody;
            answer.dropFraming = FixtureServer::Framing::Chunked;
        } else {
            answer.chunks = {clip.first(1000), clip.sliced(1000)};
        }
        server.route(u"/unmeasured.mp4"_s, answer);
        const auto lease = MediaRelay::lease(server.url(u"/unmeasured.mp4"_s));
        QTcpSocket backEnd;
        backEnd.connectToHost(QHostAddress::LocalHost, lease->address().port());
        QTRY_COMPARE(backEnd.state(), QAbstractSocket::ConnectedState);
        // Reads until the closing chunk arrives or the connection ends.
        const QByteArray answered = ask(backEnd, lease->address(), "\r\n0\r\n\r\n");

        QVERIFY2(answered.startsWith("HTTP/1.1 200 "), answered.left(200).constData());
        QVERIFY(answered.contains("\r\nTransfer-Encoding: chunked\r\n"));
        // The closing chunk appears only when the upstream body came whole.
        QCOMPARE(answered.endsWith("\r\n0\r\n\r\n"), !cutShort);
        // A cut upstream must also end the back end's connection, so the missing closing chunk
        // shows the answer was incomplete.
        if (cutShort)
            QTRY_COMPARE(backEnd.state(), QAbstractSocket::UnconnectedState);
    }

    // A playlist that leads back to one above it is refused, and the log says which, without its
    // query, and why.
    void aPlaylistThatLeadsBackIsRefused()
    {
        const QByteArray variant = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n";
        // a.m3u8 names b.m3u8 with a query, and b.m3u8 names a.m3u8 back, forming a loop.
        server.route(u"/loop/a.m3u8"_s, variant + "b.m3u8?sig=x\n", 200, "application/vnd.apple.mpegurl");
        server.route(u"/loop/b.m3u8"_s, variant + "a.m3u8\n", 200, "application/vnd.apple.mpegurl");
        LogCapture log;
        const auto lease = MediaRelay::lease(server.url(u"/loop/a.m3u8"_s));
        const HttpResponse master = fetch(lease->address());
        QCOMPARE(master.statusCode, 200);
        server.clearLog();
        // The third line of the rewritten master is the relay address for b.m3u8. Fetching it is
        // refused with 502 because b leads back to a.
        QCOMPARE(fetch(QUrl::fromEncoded(master.body.split('\n').at(2))).statusCode, 502);
        // b.m3u8 is fetched once with its query, while the log line below names it without the
        // query.
        QCOMPARE(server.targets(), QStringList{u"/loop/b.m3u8?sig=x"_s});
        QCOMPARE(log.lines(), QStringList{u"Media could not be fetched from %1/loop/b.m3u8: the playlist leads back to "
                                          "itself: it names itself or a playlist above it"_s.arg(server.base())});
    }

    // A live playlist that names new segments at every reload: the relay keeps what the latest
    // version names, and a second player is served alongside.
    void aLivePlaylistKeepsTheRelayBounded()
    {
        // Each reload names 200000 new segments, each line well under 16 bytes, for example
        // r3-199999.ts plus a newline, which is what the reserve below allows for.
        constexpr int segments = 200000;
        const auto live = MediaRelay::lease(server.url(u"/grow/index.m3u8"_s));
        const auto other = MediaRelay::lease(server.url(u"/clip.mp4"_s));
        qint64 residentAfterWarmUp = 0;
        QNetworkAccessManager backEnd;
        // The baseline is taken at reload 2, after the first two reloads.
        for (int reload = 0; reload < 10; ++reload) {
            // Once the first reloads have come and gone, memory stays where it is.
            if (reload == 2)
                residentAfterWarmUp = residentBytes();
            QByteArray playlist = "#EXTM3U\n";
            playlist.reserve(segments * 16);
            for (int n = 0; n < segments; ++n)
                playlist += 'r' + QByteArray::number(reload) + '-' + QByteArray::number(n) + ".ts\n";
            server.route(u"/grow/index.m3u8"_s, playlist, 200, "application/vnd.apple.mpegurl");
            // Both leases are fetched together, so the clip must be served while the large
            // playlist is being handled.
            std::unique_ptr<QNetworkReply> reloaded(backEnd.get(QNetworkRequest(live->address())));
            std::unique_ptr<QNetworkReply> played(backEnd.get(QNetworkRequest(other->address())));
            QTRY_VERIFY(reloaded->isFinished() && played->isFinished());
            QCOMPARE(played->readAll(), clip);
            QCOMPARE(reloaded->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            // The count follows the latest version of the playlist only, so segments named by
            // earlier reloads are not kept.
            QCOMPARE(live->addressCount(), segments + 1);
        }
        const qint64 grownBytes = residentBytes() - residentAfterWarmUp;
        // Growth after the warm-up must stay under 512 MiB across the last eight reloads.
        QVERIFY2(grownBytes < 512 * 1024 * 1024, qPrintable(QString::number(grownBytes)));
    }
};

APP_TEST_MAIN(MediaRelayTest)
#include "tst_mediarelay.moc"
