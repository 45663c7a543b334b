/*
 * Tests RadioStreamPlayer against a local FixtureServer. The covered cases are an Icy stream that
 * plays and announces its title once, a switch of station that leaves nothing of the old one, and
 * a format hidden past the pre-roll that opens without stalling the main thread. It also covers
 * the final state and the single log line for each way a stream fails. State and metadata are read
 * back through QSignalSpy, and QTRY_ macros wait for the asynchronous opening.
 */
#include "FixtureServer.h"
#include "IcyStation.h"
#include "LogCapture.h"
#include "MainThreadWatch.h"
#include "SlowMedia.h"
#include "TestEnvironment.h"
#include "WavBytes.h"
#include "platform/av/RadioStreamPlayer.h"

#include <QSignalSpy>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// A tone behind a tag (ID3v2, all padding) longer than the pre-roll, as a stream that opens with
// its cover art may be: a player must read past the pre-roll before it knows the format.
QByteArray wavBehindALongTag(int milliseconds)
{
    // One and a half times the pre-roll, so the format header lies past what the pre-roll holds.
    const qsizetype tagBytes = RadioStreamPlayer::preRollBytes * 3 / 2;
    QByteArray tag = QByteArray("ID3\x04\x00\x00", 6);
    // ID3v2 stores its size as four bytes of seven bits each, most significant first; for example
    // 300 becomes 0, 0, 2, 44 (2 × 128 + 44). The size follows the six bytes of "ID3", version and
    // flags, which makes a ten-byte header.
    for (int shift = 21; shift >= 0; shift -= 7) // the size in four bytes of seven bits
        tag += char((tagBytes >> shift) & 0x7f);
    return tag + QByteArray(tagBytes, '\0') + streamableWav(milliseconds);
}

// The first argument of each stateChanged emission, in the order emitted.
QList<RadioStreamPlayer::State> statesOf(const QSignalSpy &spy)
{
    QList<RadioStreamPlayer::State> states;
    for (const auto &arguments : spy)
        states << arguments.at(0).value<RadioStreamPlayer::State>();
    return states;
}

// Either ReadyToPlay or LoadingFinished counts as opened.
bool loaded(const QSignalSpy &states)
{
    const auto seen = statesOf(states);
    return seen.contains(RadioStreamPlayer::ReadyToPlay) || seen.contains(RadioStreamPlayer::LoadingFinished);
}

QString describe(const QList<QVariant> &metadata)
{
    // Joins the two optional metadata parts with " | " and writes "none" for an absent part, so
    // "Artist - Track" reads "Artist | Track".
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
        server.route(u"/live"_s, icyStation("Artist - Track", 6, 4096, 10));
        RadioStreamPlayer player;
        // Lookup is on but no look-up hook is set, so artworkChanged fires once, with nullopt.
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
        // The single request asks for in-stream metadata with Icy-MetaData: 1.
        QCOMPARE(requests.first().header("Icy-MetaData"), QByteArray("1"));

        player.pause();
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.rate(), 0.0);
    }

    // Switching stations while one streams closes it; nothing of it is announced afterwards.
    void changingTheStreamLeavesTheOldOne()
    {
        FixtureServer server;
        server.route(u"/old"_s, icyStation("Old - Song", 24, 16 * 1024, 100));
        server.route(u"/new"_s, icyStation("New - Song", 6, 4096, 10));
        RadioStreamPlayer player;
        QSignalSpy states(&player, &RadioStreamPlayer::stateChanged);
        QSignalSpy metadata(&player, &RadioStreamPlayer::metadataChanged);

        player.setStreamURL(server.url(u"/old"_s));
        QTRY_VERIFY(loaded(states));
        // Clearing the spies leaves only what comes after the switch to be checked.
        states.clear();
        metadata.clear();
        player.setStreamURL(server.url(u"/new"_s));
        QCOMPARE(player.streamURL(), server.url(u"/new"_s));
        QTRY_VERIFY(loaded(states));
        QTRY_VERIFY(!metadata.isEmpty());
        for (const auto &announced : metadata)
            QCOMPARE(describe(announced), u"New | Song"_s);
        // The new station is fetched once.
        QCOMPARE(server.count(u"/new"_s), 1);
    }

    // A pre-roll too short to open waits for the rest of the stream on the player's own thread:
    // the window goes on answering, and the stream plays once the rest has come.
    void aStreamTooShortToOpenHoldsNothingUp()
    {
        FixtureServer server;
        server.route(u"/tagged"_s, icyStation(wavBehindALongTag(2000), "Artist - Track",
                                              RadioStreamPlayer::preRollBytes * 5 / 4, SlowMedia::slowAnswerMs));
        RadioStreamPlayer player;
        QSignalSpy states(&player, &RadioStreamPlayer::stateChanged);
        MainThreadWatch watch;
        player.setStreamURL(server.url(u"/tagged"_s));
        // The test waits for Failed as well, so the main-thread watch is judged even when opening
        // fails, and only then requires a successful load.
        QTRY_VERIFY(loaded(states) || statesOf(states).contains(RadioStreamPlayer::Failed));
        QVERIFY2(watch.keptAnswering(), qPrintable(watch.verdict()));
        QVERIFY(loaded(states));
        QVERIFY(player.isPlaying());
    }

    void reportsWhyNothingPlays_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("logLine");
        // A state is passed as int and cast back to State; an address that starts with '/' is
        // resolved against the server.
        QTest::newRow("no address") << QString() << false << int(RadioStreamPlayer::NoStream) << QString();
        QTest::newRow("not http") << u"file:///tmp/radio.wav"_s << false << int(RadioStreamPlayer::Failed)
                                  << u"Radio stream refused, only http and https play: file:///tmp/radio.wav"_s;
        // The expected line has no query, so the logged address drops key=secret.
        QTest::newRow("not found") << u"/missing?key=secret"_s << false << int(RadioStreamPlayer::Failed)
                                   << u"Radio stream failed: {{base}}/missing (HTTP 404)"_s;
        QTest::newRow("not audio") << u"/page"_s << false << int(RadioStreamPlayer::Failed)
                                   << u"Radio stream failed: {{base}}/page (not audio: text/html)"_s;
        // The HTTPS server's certificate is not trusted, so the handshake fails and, as checked at
        // the end, no request reaches the server.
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
        // Only the last state matters, since earlier states such as Loading may come before it.
        QTRY_COMPARE(statesOf(states).last(), RadioStreamPlayer::State(state));
        QVERIFY(!player.isPlaying());
        // The requested address is kept even when it fails or is refused.
        QCOMPARE(player.streamURL(), url);
        QCOMPARE(log.lines(), logLine.isEmpty() ? QStringList()
                                                : QStringList{QString(logLine).replace(u"{{base}}"_s, server.base())});
        if (untrusted)
            QVERIFY(server.requests().isEmpty());
    }
};

APP_TEST_MAIN(RadioPlayerTest)
#include "tst_radioplayer.moc"
