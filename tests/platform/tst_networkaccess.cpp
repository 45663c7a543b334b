#include "FixtureServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/av/HlsPlaylist.h"
#include "platform/av/IcyStreamConnection.h"
#include "platform/av/MediaRelay.h"
#include "platform/av/StreamBuffer.h"
#include "platform/network/HttpClient.h"
#include "platform/network/ImageLoader.h"
#include "platform/network/NetworkAccess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

using namespace Qt::StringLiterals;
using platform::MediaRelay;
using platform::NetworkAccess;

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

} // namespace

Q_DECLARE_METATYPE(Path)

// The rules every path keeps, because each gets its network access from one place: which addresses
// it fetches, where a redirect may lead, the user agent, and what ends a request. A live stream is
// never held whole and plays as long as it lasts, so the deadline and the size limit are not its;
// nor are they the relay's for the leased medium itself, only for playlists and what they name.
class NetworkAccessTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    FixtureServer secure{FixtureServer::Scheme::Https};
    const QByteArray picture = pngBytes(Qt::darkCyan);

    Outcome fetch(Path path, const QUrl &url)
    {
        switch (path) {
        case Path::Client:
            return throughTheClient(url);
        case Path::Images:
            return throughTheImageLoader(url);
        case Path::Relay:
            return throughTheRelay(MediaRelay::lease(url)->address());
        case Path::Radio:
            return throughTheRadio(url);
        }
        return {};
    }

    Outcome throughTheClient(const QUrl &url)
    {
        QObject context;
        std::optional<platform::HttpResponse> response;
        platform::HttpClient::get(url, &context, [&](const platform::HttpResponse &answer) { response = answer; });
        if (!waitUntil([&] { return response.has_value(); }))
            return {true, {}, u"no completion"_s};
        return {!response->isSuccess(), response->body, response->errorText};
    }

    Outcome throughTheImageLoader(const QUrl &url)
    {
        platform::ImageLoader::clearMemoryCache();
        LogCapture log;
        QObject context;
        std::optional<QImage> image;
        platform::ImageLoader::load(url, &context, [&](const QImage &loaded) { image = loaded; });
        if (!waitUntil([&] { return image.has_value(); }))
            return {true, {}, u"no completion"_s};
        return {image->isNull(), image->isNull() ? QByteArray() : picture, log.lines().join(u'\n')};
    }

    // As the media back end fetches a loopback address.
    Outcome throughTheRelay(const QUrl &address)
    {
        LogCapture log;
        QNetworkAccessManager backEnd;
        std::unique_ptr<QNetworkReply> reply(backEnd.get(QNetworkRequest(address)));
        if (!waitUntil([&] { return reply->isFinished(); }))
            return {true, {}, u"no completion"_s};
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool failed = reply->error() != QNetworkReply::NoError || status != 200;
        return {failed, failed ? QByteArray() : reply->readAll(), log.lines().join(u'\n')};
    }

    Outcome throughTheRadio(const QUrl &url)
    {
        platform::StreamBuffer buffer(1024 * 1024);
        platform::IcyStreamConnection connection(url, &buffer, 1);
        std::optional<QString> failure;
        connect(&connection, &platform::IcyStreamConnection::failed, this,
                [&](const QString &reason) { failure = reason; });
        connection.start();
        QByteArray audio;
        const bool ended = waitUntil([&] {
            // A read waits while the buffer is empty: only what is there is taken.
            if (const qint64 available = buffer.bytesAvailable(); available > 0)
                audio += buffer.read(available);
            return failure || buffer.atEnd();
        });
        if (!ended)
            return {true, {}, u"no end"_s};
        return {failure.has_value(), failure ? QByteArray() : audio, failure.value_or(QString())};
    }

    // Sets a limit for one row and puts the app's own back.
    struct Limits
    {
        Limits(int idleMs, int deadlineMs, qint64 bodyBytes)
        {
            NetworkAccess::setIdleMs(idleMs);
            NetworkAccess::setDeadlineMs(deadlineMs);
            NetworkAccess::setBodyLimitBytes(bodyBytes);
        }
        ~Limits()
        {
            NetworkAccess::setIdleMs(NetworkAccess::defaultIdleMs);
            NetworkAccess::setDeadlineMs(NetworkAccess::defaultDeadlineMs);
            NetworkAccess::setBodyLimitBytes(NetworkAccess::defaultBodyLimitBytes);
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
        constexpr int idle = NetworkAccess::defaultIdleMs;
        constexpr int deadline = NetworkAccess::defaultDeadlineMs;
        constexpr qint64 body = NetworkAccess::defaultBodyLimitBytes;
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
        const Outcome rewritten = throughTheRelay(lease->address());
        QVERIFY(!rewritten.failed);
        QVERIFY(!rewritten.bytes.contains(server.base().toLatin1()));

        const QList<QUrl> named = platform::HlsPlaylist::split(rewritten.bytes, {}).addresses;
        const Outcome reference = throughTheRelay(named.first());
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
