#include "FixtureServer.h"
#include "IcyStream.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "WavBytes.h"
#include "platform/av/RadioStreamPlayer.h"

#include <QSignalSpy>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

constexpr int metaInterval = 8000;

// A station streaming a tone with its title in every metadata block, paced in pieces, then closing.
FixtureServer::Reply station(const QByteArray &title, int seconds, int pieceBytes, int pauseMs)
{
    const QByteArray audio = streamableWav(seconds * 1000);
    const QByteArray stream = icyStream(metaInterval, audio,
                                        QList<QByteArray>(audio.size() / metaInterval, "StreamTitle='" + title + "';"));
    FixtureServer::Reply reply;
    reply.contentType = "audio/wav";
    reply.headers = {{"icy-metaint", QByteArray::number(metaInterval)}, {"icy-name", "Test FM"}};
    for (qsizetype offset = 0; offset < stream.size(); offset += pieceBytes)
        reply.chunks << stream.mid(offset, pieceBytes);
    reply.chunkPauseMs = pauseMs;
    return reply;
}

QList<RadioStreamPlayer::State> statesOf(const QSignalSpy &spy)
{
    QList<RadioStreamPlayer::State> states;
    for (const auto &arguments : spy)
        states << arguments.at(0).value<RadioStreamPlayer::State>();
    return states;
}

bool loaded(const QSignalSpy &states)
{
    const auto seen = statesOf(states);
    return seen.contains(RadioStreamPlayer::ReadyToPlay) || seen.contains(RadioStreamPlayer::LoadingFinished);
}

QString describe(const QList<QVariant> &metadata)
{
    return metadata.at(0).value<std::optional<QString>>().value_or(u"none"_s) + u" | "_s
           + metadata.at(1).value<std::optional<QString>>().value_or(u"none"_s);
}

} // namespace

class RadioPlayerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsAnIcyStream()
    {
        FixtureServer server;
        server.route(u"/live"_s, station("Artist - Track", 6, 4096, 10));
        RadioStreamPlayer player;
        player.setArtworkLookupEnabled(true);
        QSignalSpy states(&player, &RadioStreamPlayer::stateChanged);
        QSignalSpy metadata(&player, &RadioStreamPlayer::metadataChanged);
        QSignalSpy artwork(&player, &RadioStreamPlayer::artworkChanged);

        player.setStreamURL(server.url(u"/live"_s));
        QVERIFY(player.isPlaying());
        QCOMPARE(player.rate(), 1.0);
        QTRY_VERIFY(loaded(states));
        QCOMPARE(statesOf(states).first(), RadioStreamPlayer::Loading);
        // Every block repeats the title: it is announced once, with artwork but no address (no look-up hook).
        QTRY_COMPARE(metadata.size(), 1);
        QCOMPARE(describe(metadata.first()), u"Artist | Track"_s);
        QCOMPARE(artwork.size(), 1);
        QCOMPARE(artwork.first().at(0).value<std::optional<QUrl>>(), std::nullopt);

        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header("Icy-MetaData"), QByteArray("1"));

        player.pause();
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.rate(), 0.0);
    }

    // Switching stations while one streams closes it; nothing of it is announced afterwards.
    void changingTheStreamLeavesTheOldOne()
    {
        FixtureServer server;
        server.route(u"/old"_s, station("Old - Song", 24, 16 * 1024, 100));
        server.route(u"/new"_s, station("New - Song", 6, 4096, 10));
        RadioStreamPlayer player;
        QSignalSpy states(&player, &RadioStreamPlayer::stateChanged);
        QSignalSpy metadata(&player, &RadioStreamPlayer::metadataChanged);

        player.setStreamURL(server.url(u"/old"_s));
        QTRY_VERIFY(loaded(states));
        states.clear();
        metadata.clear();
        player.setStreamURL(server.url(u"/new"_s));
        QCOMPARE(player.streamURL(), server.url(u"/new"_s));
        QTRY_VERIFY(loaded(states));
        QTRY_VERIFY(!metadata.isEmpty());
        for (const auto &announced : metadata)
            QCOMPARE(describe(announced), u"New | Song"_s);
        QCOMPARE(server.count(u"/new"_s), 1);
    }

    void reportsWhyNothingPlays_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("no address") << QString() << false << int(RadioStreamPlayer::NoStream) << QString();
        QTest::newRow("not http") << u"file:///tmp/radio.wav"_s << false << int(RadioStreamPlayer::Failed)
                                  << u"Radio stream refused, only http and https play: file:///tmp/radio.wav"_s;
        QTest::newRow("not found") << u"/missing?key=secret"_s << false << int(RadioStreamPlayer::Failed)
                                   << u"Radio stream failed: {{base}}/missing (HTTP 404)"_s;
        QTest::newRow("not audio") << u"/page"_s << false << int(RadioStreamPlayer::Failed)
                                   << u"Radio stream failed: {{base}}/page (not audio: text/html)"_s;
        QTest::newRow("untrusted certificate") << u"/page"_s << true << int(RadioStreamPlayer::Failed)
                                               << u"Radio stream failed: {{base}}/page (SslHandshakeFailedError)"_s;
    }
    void reportsWhyNothingPlays()
    {
        QFETCH(QString, address);
        QFETCH(bool, untrusted);
        QFETCH(int, state);
        QFETCH(QString, logLine);
        FixtureServer server(untrusted ? FixtureServer::Scheme::Https : FixtureServer::Scheme::Http);
        server.route(u"/page"_s, "<html><body>Listen live!</body></html>", 200, "text/html");
        LogCapture log;
        RadioStreamPlayer player;
        QSignalSpy states(&player, &RadioStreamPlayer::stateChanged);
        const std::optional<QUrl> url = address.isEmpty()          ? std::nullopt
                                        : address.startsWith(u'/') ? std::optional(server.url(address))
                                                                   : std::optional(QUrl(address));
        player.setStreamURL(url);
        QTRY_COMPARE(statesOf(states).last(), RadioStreamPlayer::State(state));
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.streamURL(), url);
        QCOMPARE(log.lines(), logLine.isEmpty() ? QStringList()
                                                : QStringList{QString(logLine).replace(u"{{base}}"_s, server.base())});
        if (untrusted)
            QVERIFY(server.requests().isEmpty());
    }
};

APP_TEST_MAIN(RadioPlayerTest)
#include "tst_radioplayer.moc"
