#include "Compressed.h"
#include "EndlessChunkServer.h"
#include "FixtureServer.h"
#include "HostsFile.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ProcessUsage.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/av/HlsPlaylist.h"
#include "platform/av/IcyStreamConnection.h"
#include "platform/av/MediaRelay.h"
#include "platform/av/StreamBuffer.h"
#include "platform/network/HttpClient.h"
#include "platform/network/ImageLoader.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/NetworkRules.h"
#include "platform/network/ReplyLimits.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

using namespace Qt::StringLiterals;
using platform::MediaRelay;
using platform::NetworkAccess;
namespace NetworkRules = platform::NetworkRules;

namespace {

// Every path by which the app fetches.
enum class Path { Client, Images, Relay, Radio };

const QList<std::pair<Path, const char *>> &paths()
{
    static const QList<std::pair<Path, const char *>> all{{Path::Client, "HTTP client"},
                                                          {Path::Images, "image loader"},
                                                          {Path::Relay, "media relay"},
                                                          {Path::Radio, "radio"}};
    return all;
}

// What one fetch brought: the bytes, or that it failed, with the reason the app gave.
struct Outcome
{
    bool failed = false;
    QByteArray bytes;
    QString reason;
};

// A fetch on its way through one path: its outcome once it has ended, none before.
class PendingFetch
{
public:
    virtual ~PendingFetch() = default;
    virtual std::optional<Outcome> outcome() = 0;
};

class ClientFetch : public PendingFetch
{
public:
    explicit ClientFetch(const QUrl &url)
    {
        platform::HttpClient::get(url, &m_context,
                                  [this](const platform::HttpResponse &answer) { m_response = answer; });
    }
    std::optional<Outcome> outcome() override
    {
        if (!m_response)
            return std::nullopt;
        return Outcome{!m_response->isSuccess(), m_response->body, m_response->errorText};
    }

private:
    std::optional<platform::HttpResponse> m_response;
    QObject m_context;
};

// Its bytes, once loaded, are the picture it was expected to be.
class ImageFetch : public PendingFetch
{
public:
    ImageFetch(const QUrl &url, const QByteArray &picture)
        : m_picture(picture)
    {
        platform::ImageLoader::clearMemoryCache();
        platform::ImageLoader::load(url, &m_context, [this](const QImage &loaded) { m_image = loaded; });
    }
    std::optional<Outcome> outcome() override
    {
        if (!m_image)
            return std::nullopt;
        return Outcome{m_image->isNull(), m_image->isNull() ? QByteArray() : m_picture, m_log.lines().join(u'\n')};
    }

private:
    const QByteArray m_picture;
    LogCapture m_log;
    std::optional<QImage> m_image;
    QObject m_context;
};

// As the media back end fetches a loopback address; it holds the lease, when it has one, until it ends.
class RelayFetch : public PendingFetch
{
public:
    explicit RelayFetch(const QUrl &address, std::unique_ptr<MediaRelay::Lease> lease = nullptr)
        : m_lease(std::move(lease))
        , m_reply(m_backEnd.get(QNetworkRequest(address)))
    {
    }
    std::optional<Outcome> outcome() override
    {
        if (!m_reply->isFinished())
            return std::nullopt;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray bytes = m_reply->readAll();
        // The back end counts what it reads against the length the answer announced.
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        const bool failed = m_reply->error() != QNetworkReply::NoError || status != 200
                            || (announced.isValid() && bytes.size() < announced.toLongLong());
        return Outcome{failed, failed ? QByteArray() : bytes, m_log.lines().join(u'\n')};
    }

private:
    const std::unique_ptr<MediaRelay::Lease> m_lease;
    LogCapture m_log;
    QNetworkAccessManager m_backEnd;
    const std::unique_ptr<QNetworkReply> m_reply;
};

class RadioFetch : public PendingFetch
{
public:
    explicit RadioFetch(const QUrl &url)
        : m_connection(url, m_buffer, 1)
    {
        QObject::connect(&m_connection, &platform::IcyStreamConnection::failed, &m_connection,
                         [this](const QString &reason) { m_failure = reason; });
        m_connection.start();
    }
    std::optional<Outcome> outcome() override
    {
        // A read waits while the buffer is empty: only what is there is taken.
        if (const qint64 available = m_buffer->bytesAvailable(); available > 0)
            m_audio += m_buffer->read(available);
        if (!m_failure && !m_buffer->atEnd())
            return std::nullopt;
        return Outcome{m_failure.has_value(), m_failure ? QByteArray() : m_audio, m_failure.value_or(QString())};
    }

private:
    const std::shared_ptr<platform::StreamBuffer> m_buffer = std::make_shared<platform::StreamBuffer>(1024 * 1024);
    platform::IcyStreamConnection m_connection;
    std::optional<QString> m_failure;
    QByteArray m_audio;
};

// Waits until fetch has ended.
Outcome outcomeOf(PendingFetch &fetch)
{
    std::optional<Outcome> outcome;
    if (!waitUntil([&] { return (outcome = fetch.outcome()).has_value(); }))
        return {true, {}, u"no end"_s};
    return *outcome;
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(FixtureServer::Framing)

// The rules every path keeps, because each gets its network access from one place: which addresses
// it fetches, where a redirect may lead, the user agent, and what ends a request. A live stream is
// never held whole and plays as long as it lasts, so the deadline and the size limit are not its;
// nor are they the relay's for the leased medium itself, only for playlists and what they name.
class NetworkAccessTest : public QObject
{
    Q_OBJECT

    static constexpr int endlessAnswers = 24;
    inline static const QRegularExpression notInAPath{u"[^A-Za-z0-9]+"_s};

    FixtureServer server;
    FixtureServer secure{FixtureServer::Scheme::Https};
    const QByteArray picture = pngBytes(Qt::darkCyan);
    // An origin for each of the endless answers.
    const HostsFile hosts{u"endless%1.test"_s, endlessAnswers};

    std::unique_ptr<PendingFetch> start(Path path, const QUrl &url)
    {
        switch (path) {
        case Path::Client:
            return std::make_unique<ClientFetch>(url);
        case Path::Images:
            return std::make_unique<ImageFetch>(url, picture);
        case Path::Relay: {
            auto lease = MediaRelay::lease(url);
            const QUrl address = lease->address();
            return std::make_unique<RelayFetch>(address, std::move(lease));
        }
        case Path::Radio:
            return std::make_unique<RadioFetch>(url);
        }
        return {};
    }

    Outcome fetch(Path path, const QUrl &url) { return outcomeOf(*start(path, url)); }

    // Sets a limit for one row and puts the app's own back.
    struct Limits
    {
        Limits(int idleMs, int deadlineMs, qint64 bodyBytes)
        {
            NetworkRules::setIdleMs(idleMs);
            NetworkRules::setDeadlineMs(deadlineMs);
            NetworkRules::setBodyLimitBytes(bodyBytes);
        }
        ~Limits()
        {
            NetworkRules::setIdleMs(NetworkRules::defaultIdleMs);
            NetworkRules::setDeadlineMs(NetworkRules::defaultDeadlineMs);
            NetworkRules::setBodyLimitBytes(NetworkRules::defaultBodyLimitBytes);
        }
    };

    static QString filled(QString text, const FixtureServer &http, const FixtureServer &https)
    {
        return text.replace(u"{{http}}"_s, http.base()).replace(u"{{https}}"_s, https.base());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As if the system trusted the secure server's issuer.
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificates(QSslCertificate::fromData(secure.certificate()));
        QSslConfiguration::setDefaultConfiguration(trusting);

        for (FixtureServer *each : {&server, &secure})
            each->route(u"/media"_s, picture, 200, "audio/mpeg");
        secure.route(u"/to-http"_s, FixtureServer::redirect(server.url(u"/media"_s).toEncoded()));
        FixtureServer::Reply silent;
        silent.body = picture;
        silent.contentType = "audio/mpeg";
        silent.delayMs = 3000;
        server.route(u"/silent"_s, silent);
        FixtureServer::Reply trickling;
        for (qsizetype offset = 0; offset < picture.size(); offset += 8)
            trickling.chunks.append(picture.sliced(offset, std::min<qsizetype>(8, picture.size() - offset)));
        trickling.chunkPauseMs = 200;
        trickling.contentType = "audio/mpeg";
        server.route(u"/trickling"_s, trickling);
        trickling.contentType = "application/vnd.apple.mpegurl";
        server.route(u"/trickling.m3u8"_s, trickling);
        server.route(u"/large"_s, picture + QByteArray(8192, '\0'), 200, "audio/mpeg");
        server.route(u"/large.m3u8"_s, "#EXTM3U\n" + QByteArray(8192, '#'), 200, "application/vnd.apple.mpegurl");
    }

    void everyPathKeepsTheRules_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QString>("reason"); // a part of the failure's text
        constexpr int idle = NetworkRules::defaultIdleMs;
        constexpr int deadline = NetworkRules::defaultDeadlineMs;
        constexpr qint64 body = NetworkRules::defaultBodyLimitBytes;
        for (const auto &[path, name] : paths()) {
            const bool stream = path == Path::Radio || path == Path::Relay;
            QTest::addRow("http, %s", name)
                << path << u"{{http}}/media"_s << idle << deadline << body << true << QString();
            QTest::addRow("https, %s", name)
                << path << u"{{https}}/media"_s << idle << deadline << body << true << QString();
            QTest::addRow("file:, %s", name)
                << path << u"file:///etc/hostname"_s << idle << deadline << body << false << QString();
            QTest::addRow("ftp:, %s", name)
                << path << u"ftp://127.0.0.1/media"_s << idle << deadline << body << false << QString();
            QTest::addRow("https redirected to http, %s", name)
                << path << u"{{https}}/to-http"_s << idle << deadline << body << false << QString();
            QTest::addRow("no data within the idle limit, %s", name)
                << path << u"{{http}}/silent?key=secret"_s << 300 << deadline << body << false
                << u"{{http}}/silent timed out after 300 ms without data"_s;
            QTest::addRow("trickling past the deadline, %s", name)
                << path << u"{{http}}/trickling?key=secret"_s << idle << 500 << body << stream
                << (stream ? QString() : u"{{http}}/trickling took longer than 500 ms"_s);
            QTest::addRow("larger than the size limit, %s", name)
                << path << u"{{http}}/large?key=secret"_s << idle << deadline << qint64(4096) << stream
                << (stream ? QString() : u"{{http}}/large is larger than 4096 bytes"_s);
        }
        QTest::newRow("a playlist trickling past the deadline, media relay")
            << Path::Relay << u"{{http}}/trickling.m3u8?key=secret"_s << idle << 500 << body << false
            << u"{{http}}/trickling.m3u8 took longer than 500 ms"_s;
        QTest::newRow("a playlist larger than the size limit, media relay")
            << Path::Relay << u"{{http}}/large.m3u8?key=secret"_s << idle << deadline << qint64(4096) << false
            << u"The playlist {{http}}/large.m3u8 is larger than 4096 bytes"_s;
    }
    void everyPathKeepsTheRules()
    {
        QFETCH(Path, path);
        QFETCH(QString, address);
        QFETCH(int, idleMs);
        QFETCH(int, deadlineMs);
        QFETCH(qint64, bodyBytes);
        QFETCH(bool, delivered);
        QFETCH(QString, reason);
        server.clearLog();
        secure.clearLog();
        const Outcome outcome = [&] {
            const Limits limits(idleMs, deadlineMs, bodyBytes);
            return fetch(path, QUrl(filled(address, server, secure)));
        }();
        QVERIFY(waitUntilQuiet());

        QCOMPARE(outcome.failed, !delivered);
        if (delivered) {
            QVERIFY(outcome.bytes.startsWith(picture));
            const QList<FixtureServer::Request> requests = server.requests() + secure.requests();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().header("User-Agent"), QCoreApplication::applicationName().toLatin1());
        }
        if (!reason.isEmpty())
            QVERIFY2(outcome.reason.contains(filled(reason, server, secure)), qPrintable(outcome.reason));
        QVERIFY2(!outcome.reason.contains(u"secret"_s), qPrintable(outcome.reason));
        // Nothing reaches the plain server by leaving https.
        if (address.endsWith(u"/to-http"_s))
            QCOMPARE(server.count(u"/media"_s), 0);
    }

    // An answer whose connection closes before its body has come whole is a failure, never the whole
    // answer: one plain or compressed that falls short of its Content-Length or its chunks, and one
    // compressed whose encoded body ends early, though nothing else marks its end. Each is tried
    // many times, as the order in which the last bytes and the close are seen may vary. Once the
    // server is mended, the whole answer comes: nothing of the broken one was kept.
    void anAnswerCutShortIsAFailure_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<FixtureServer::Framing>("framing");
        using Framing = FixtureServer::Framing;
        for (const auto &[path, name] : paths()) {
            if (path == Path::Radio) // a stream has no length to fall short of
                continue;
            QTest::addRow("plain, %s", name) << path << QByteArray() << Framing::Length;
            if (path == Path::Relay) // it asks for the bytes as sent, to pass on lengths and ranges
                continue;
            QTest::addRow("plain chunks, %s", name) << path << QByteArray() << Framing::Chunked;
            for (const QByteArray encoding : {"gzip", "deflate"}) {
                QTest::addRow("%s with its length, %s", encoding.constData(), name)
                    << path << encoding << Framing::Length;
                QTest::addRow("%s in chunks, %s", encoding.constData(), name) << path << encoding << Framing::Chunked;
                QTest::addRow("%s until the connection closes, %s", encoding.constData(), name)
                    << path << encoding << Framing::UntilClose;
            }
        }
    }
    void anAnswerCutShortIsAFailure()
    {
        QFETCH(Path, path);
        QFETCH(QByteArray, encoding);
        QFETCH(FixtureServer::Framing, framing);
        const QByteArray sent = encoding == "gzip"      ? gzipped(picture)
                                : encoding == "deflate" ? deflated(picture)
                                                        : picture;
        FixtureServer::Reply answer;
        answer.body = sent;
        answer.contentType = "image/png";
        if (!encoding.isEmpty())
            answer.headers = {{"Content-Encoding", encoding}};
        FixtureServer::Reply cut = answer;
        cut.drop = FixtureServer::Drop::MidBody;
        cut.dropFraming = framing;
        const QString target = u"/cut/"_s + QString::fromLatin1(QTest::currentDataTag()).replace(notInAPath, u"-"_s);
        server.route(target, cut);
        constexpr int tries = 20;
        for (int attempt = 0; attempt < tries; ++attempt) {
            const Outcome outcome = fetch(path, server.url(target + u"?try=%1"_s.arg(attempt)));
            QVERIFY2(outcome.failed, qPrintable(u"try %1 took half an answer for the whole"_s.arg(attempt)));
            if (path == Path::Client)
                QVERIFY2(outcome.reason.contains(u"closed the connection"_s), qPrintable(outcome.reason));
        }

        server.route(target, answer);
        const Outcome mended = fetch(path, server.url(target + u"?try=0"_s));
        QVERIFY2(!mended.failed, qPrintable(mended.reason));
        QCOMPARE(mended.bytes, picture);
    }

    // An answer that never ends stalls nothing else: another origin's answer comes at once on the same
    // path, and once a limit has ended it, the next request to its own origin is answered. Each path
    // that fetches many things is tried.
    void aHostileAnswerStallsOnlyItself_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("sameOrigin");
        for (const auto &[path, name] : paths()) {
            if (path == Path::Radio) // a reader fetches one stream
                continue;
            QTest::addRow("another origin, %s", name) << path << false;
            QTest::addRow("its own origin after its limit, %s", name) << path << true;
        }
    }
    void aHostileAnswerStallsOnlyItself()
    {
        QFETCH(Path, path);
        QFETCH(bool, sameOrigin);
        EndlessChunkServer hostile;
        // Another origin's answer must come long before the hostile answer's limit could end it.
        const Limits limits(sameOrigin ? 500 : TestWait::limitMs, NetworkRules::defaultDeadlineMs,
                            NetworkRules::defaultBodyLimitBytes);
        std::unique_ptr<PendingFetch> endless = start(path, hostile.url(u"/endless"_s));
        QTRY_COMPARE(hostile.endlessAnswers(), 1);

        // A picture of its own, which no cache holds.
        QUrl next =
            server.url(u"/media?after="_s + QUrl::toPercentEncoding(QString::fromLatin1(QTest::currentDataTag())));
        if (sameOrigin) {
            const Outcome ended = outcomeOf(*endless);
            QVERIFY2(ended.reason.contains(u"without data"_s), qPrintable(ended.reason));
            hostile.answerNormally(picture, "audio/mpeg");
            next = hostile.url(u"/media"_s);
        }
        const Outcome healthy = fetch(path, next);
        QVERIFY2(!healthy.failed, qPrintable(healthy.reason));
        QVERIFY(healthy.bytes.startsWith(picture));
        if (!sameOrigin)
            QVERIFY(!endless->outcome());

        // An endless answer ends only by a limit or its sender, never when the server goes.
        endless.reset();
        QVERIFY(waitUntilQuiet());
    }

    // Answers the app has ended cost nothing more, however long their server goes on sending: the
    // connection of each closes and no thread is left reading it, whether they came from one origin
    // or from an origin each; and a healthy origin's answer comes meanwhile.
    void endedAnswersStopCosting_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<bool>("originEach");
        for (const auto &[path, name] : paths()) {
            if (path == Path::Radio) // a reader fetches one stream
                continue;
            QTest::addRow("one origin, %s", name) << path << false;
            QTest::addRow("an origin each, %s", name) << path << true;
        }
    }
    void endedAnswersStopCosting()
    {
        QFETCH(Path, path);
        QFETCH(bool, originEach);
        EndlessChunkServer hostile;
        const int threadsBefore = ProcessUsage::threads();
        for (int answer = 0; answer < endlessAnswers; ++answer) {
            const QUrl address =
                originEach ? QUrl(u"http://endless%1.test:%2/endless"_s.arg(answer).arg(hostile.url({}).port()))
                           : hostile.url(u"/endless?answer=%1"_s.arg(answer));
            const std::unique_ptr<PendingFetch> endless = start(path, address);
            QTRY_COMPARE(hostile.endlessAnswers(), answer + 1);
        } // each ends as the screen that wanted it goes

        const Outcome healthy =
            fetch(path, server.url(u"/media?meanwhile="_s
                                   + QString::fromLatin1(QTest::currentDataTag()).replace(notInAPath, u"-"_s)));
        QVERIFY2(!healthy.failed, qPrintable(healthy.reason));
        QTRY_COMPARE(hostile.openConnections(), 0);
        QVERIFY(waitUntilQuiet());
        // A thread that has ended may stay listed a moment.
        QTRY_VERIFY(ProcessUsage::threads() <= threadsBefore);
    }

    // The rules come with the transport, not with a path's care: a request made without any of them
    // still carries the user agent and ends by the app's limits, and one for an address the app
    // never fetches fails without anything being read there.
    void everyRequestGetsTheRulesOnItsWay()
    {
        NetworkAccess access;
        server.clearLog();
        const Limits limits(300, NetworkRules::defaultDeadlineMs, NetworkRules::defaultBodyLimitBytes);
        const std::unique_ptr<QNetworkReply> silent(access.get(QNetworkRequest(server.url(u"/silent"_s))));
        const std::unique_ptr<QNetworkReply> file(access.get(QNetworkRequest(QUrl(u"file:///etc/hostname"_s))));
        QTRY_VERIFY(silent->isFinished() && file->isFinished());

        QCOMPARE(platform::ReplyLimits::failureReason(silent.get()),
                 server.url(u"/silent"_s).toString() + u" timed out after 300 ms without data"_s);
        QCOMPARE(server.requests().first().header("User-Agent"), QCoreApplication::applicationName().toLatin1());
        QCOMPARE(file->error(), QNetworkReply::ProtocolUnknownError);
        QVERIFY(file->readAll().isEmpty());
    }

    // What an https playlist names is fetched as a redirect to it would be: never over http.
    void playlistsLeadNowhereLessSafe_data()
    {
        QTest::addColumn<QString>("playlistServer");
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<bool>("fetched");
        const QByteArray segment = "#EXTM3U\n#EXTINF:6.0,\n{{http}}/named\n";
        const QByteArray key = "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"{{http}}/named\"\n#EXTINF:6.0,\nseg.ts\n";
        const QByteArray variant = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n{{http}}/named\n";
        QTest::newRow("segment over http in an https playlist") << u"https"_s << segment << false;
        QTest::newRow("key over http in an https playlist") << u"https"_s << key << false;
        QTest::newRow("variant over http in an https playlist") << u"https"_s << variant << false;
        QTest::newRow("segment over http in an http playlist") << u"http"_s << segment << true;
        QTest::newRow("key over http in an http playlist") << u"http"_s << key << true;
    }
    void playlistsLeadNowhereLessSafe()
    {
        QFETCH(QString, playlistServer);
        QFETCH(QByteArray, playlist);
        QFETCH(bool, fetched);
        server.route(u"/named"_s, "named", 200, "video/mp2t");
        FixtureServer &origin = playlistServer == u"https"_s ? secure : server;
        origin.route(u"/index.m3u8"_s, filled(QString::fromLatin1(playlist), server, secure).toLatin1(), 200,
                     "application/vnd.apple.mpegurl");
        server.clearLog();
        const auto lease = MediaRelay::lease(origin.url(u"/index.m3u8"_s));
        RelayFetch rewriting(lease->address());
        const Outcome rewritten = outcomeOf(rewriting);
        QVERIFY(!rewritten.failed);
        QVERIFY(!rewritten.bytes.contains(server.base().toLatin1()));

        const QList<QUrl> named = platform::HlsPlaylist::split(rewritten.bytes, {}).addresses;
        RelayFetch fetchingNamed(named.first());
        const Outcome reference = outcomeOf(fetchingNamed);
        QCOMPARE(reference.failed, !fetched);
        QCOMPARE(server.count(u"/named"_s), fetched ? 1 : 0);
        const QString refusal =
            u"The playlist at %1 names 1 addresses that are not fetched: each must be a web "
            "address, and https where the playlist is"_s.arg(origin.url(u"/index.m3u8"_s).toString());
        QCOMPARE(rewritten.reason.contains(refusal), !fetched);
    }
};

APP_TEST_MAIN(NetworkAccessTest)
#include "tst_networkaccess.moc"
