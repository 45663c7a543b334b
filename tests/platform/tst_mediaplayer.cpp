#include "FixtureServer.h"
#include "LivePlaylist.h"
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "UnplayableMaster.h"
#include "WavBytes.h"
#include "platform/av/BackEndPlayer.h"
#include "platform/av/MediaPlayer.h"
#include "platform/av/QtMediaPlayer.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Qt::StringLiterals;
using platform::MediaPlayer;

class MediaPlayerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    FixtureServer untrusted{FixtureServer::Scheme::Https};
    FixtureServer trusted{FixtureServer::Scheme::Https};

private Q_SLOTS:
    void initTestCase()
    {
        for (FixtureServer *each : {&server, &untrusted, &trusted}) {
            each->routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
            each->route(u"/tone.wav"_s, wavBytes(2000), 200, "audio/wav");
            each->route(u"/long.wav"_s, wavBytes(120000), 200, "audio/wav");
            each->route(u"/live/index.m3u8"_s, livePlaylist("segment0.mp4"), 200, "application/vnd.apple.mpegurl");
            each->routeFile(u"/live/segment0.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
        }
        server.route(u"/mixed/index.m3u8"_s, livePlaylist(untrusted.url(u"/live/segment0.mp4"_s).toEncoded()), 200,
                     "application/vnd.apple.mpegurl");
        // As if the system trusted its issuer; the process's own network access, HttpClient's and
        // the media's alike, follows the system's trust.
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificates(QSslCertificate::fromData(trusted.certificate()));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

    // Whatever the media, what plays over http does not over https from a server whose certificate
    // the system does not trust (the server sees no request), and does once it is trusted.
    void checksCertificatesOfEveryMedium_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("plays");
        const QList<std::pair<const char *, QString>> media{
            {"video file", u"/clip.mp4"_s}, {"audio file", u"/tone.wav"_s}, {"live stream", u"/live/index.m3u8"_s}};
        for (const auto &[name, path] : media) {
            QTest::addRow("%s over http", name) << path << u"http"_s << true;
            QTest::addRow("%s, untrusted certificate", name) << path << u"untrusted"_s << false;
            QTest::addRow("%s, trusted certificate", name) << path << u"trusted"_s << true;
        }
        QTest::newRow("live stream whose segment has an untrusted certificate")
            << u"/mixed/index.m3u8"_s << u"http"_s << false;
    }
    void checksCertificatesOfEveryMedium()
    {
        QFETCH(QString, path);
        QFETCH(QString, server);
        QFETCH(bool, plays);
        untrusted.clearLog();
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        const QUrl source = (server == "http"_L1      ? this->server
                             : server == "trusted"_L1 ? trusted
                                                      : untrusted)
                                .url(path);
        player->setSource(source);
        player->play();
        QCOMPARE(player->source(), source);
        if (plays) {
            QSignalSpy ended(player.get(), &MediaPlayer::playedToEnd);
            QTRY_COMPARE(player->rate(), 1.0f);
            QTRY_VERIFY(player->position() > 0 || !ended.isEmpty());
            QVERIFY(!player->hasError());
        } else {
            QTRY_VERIFY(player->hasError());
            QCOMPARE(player->rate(), 0.0f);
            QVERIFY(untrusted.requests().isEmpty());
        }
    }

    // Seeking asks the server for the bytes from there on.
    void seeksByByteRange()
    {
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        player->setSource(server.url(u"/long.wav"_s));
        player->play();
        QTRY_VERIFY(player->duration() > 0);
        server.clearLog();
        player->seek(100000);
        QTRY_VERIFY(player->position() > 100000);
        QVERIFY(!player->hasError());
        QCOMPARE(server.requests().size(), 1);
        const QByteArray range = server.requests().first().header("Range");
        QVERIFY2(range.startsWith("bytes=") && !range.startsWith("bytes=0-"), range.constData());
    }

    void playsAClipToItsEnd()
    {
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        QVideoSink sink;
        QSignalSpy rates(player.get(), &MediaPlayer::rateChanged);
        QSignalSpy ended(player.get(), &MediaPlayer::playedToEnd);
        QList<QVideoFrame> frames;
        connect(&sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame &frame) { frames << frame; });
        player->setVideoSink(&sink);
        player->setSource(server.url(u"/clip.mp4"_s));
        QCOMPARE(player->rate(), 0.0f);
        player->play();
        QTRY_COMPARE(player->rate(), 1.0f);
        QTRY_VERIFY(player->duration() > 0);
        QTRY_VERIFY(!frames.isEmpty());
        QCOMPARE(frames.first().size(), QSize(64, 48));
        QTRY_COMPARE(ended.size(), 1);
        QTRY_COMPARE(player->rate(), 0.0f);
        QCOMPARE(rates.first().first().toFloat(), 1.0f);
        QCOMPARE(rates.last().first().toFloat(), 0.0f);
        QVERIFY(!player->hasError());
    }

    // As QMediaPlayer's, the player's state reads as the last command's at once, with its signal, while
    // the back end carries the command out on its thread; what it reports from before a command never
    // takes the command back.
    void commandsReadAtOnce()
    {
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        QSignalSpy rates(player.get(), &MediaPlayer::rateChanged);
        player->setSource(server.url(u"/long.wav"_s));
        player->play();
        QCOMPARE(player->rate(), 1.0f); // still opening
        QTRY_VERIFY(player->position() > 0);
        player->pause();
        QCOMPARE(player->rate(), 0.0f);
        player->seek(60000);
        QCOMPARE(player->position(), 60000);
        player->play();
        QCOMPARE(player->rate(), 1.0f);
        // Whatever the back end said before the seek has come in by now.
        QTRY_VERIFY(player->position() > 60000);
        QCOMPARE(player->rate(), 1.0f);
        player->pause();
        QCOMPARE(player->rate(), 0.0f);
        QCOMPARE(rates.size(), 4);
        for (qsizetype change = 0; change < rates.size(); ++change)
            QCOMPARE(rates.at(change).first().toFloat(), change % 2 == 0 ? 1.0f : 0.0f);
        QVERIFY(!player->hasError());
    }

    // Played to its end, a video shows the frame a seek takes it to.
    void seekAfterTheEndShowsItsFrame()
    {
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        QVideoSink sink;
        QSignalSpy ended(player.get(), &MediaPlayer::playedToEnd);
        player->setVideoSink(&sink);
        player->setSource(server.url(u"/clip.mp4"_s));
        player->play();
        QTRY_COMPARE(ended.size(), 1);
        QTRY_VERIFY(sink.videoFrame().startTime() > 500000);
        player->seek(0);
        QTRY_VERIFY(sink.videoFrame().isValid() && sink.videoFrame().startTime() < 500000);
        QCOMPARE(player->rate(), 0.0f);
        QVERIFY(!player->hasError());
    }

    void pausingStopsTheRate()
    {
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        player->setSource(server.url(u"/clip.mp4"_s));
        player->setVolume(0.25f);
        player->play();
        QTRY_COMPARE(player->rate(), 1.0f);
        player->pause();
        QTRY_COMPARE(player->rate(), 0.0f);
        QCOMPARE(player->volume(), 0.25f);
    }

    // A failed source stays failed, however the back end reports it after; set again, it opens anew.
    // A master playlist with no variant to be had fails as a missing file does, whatever else it carries.
    void failsOnWhatItCannotPlay_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::newRow("missing file") << server.url(u"/missing.mp4"_s);
        QTest::newRow("not a video") << server.url(u"/not-a-video.mp4"_s);
        QTest::newRow("script address") << QUrl(u"javascript:alert(1)"_s);
        QTest::newRow("local file") << QUrl(u"file:///etc/hostname"_s);
        for (const UnplayableMaster::Case unplayable : UnplayableMaster::cases)
            QTest::newRow(UnplayableMaster::name(unplayable)) << UnplayableMaster::route(server, unplayable);
        server.route(u"/empty/live.m3u8"_s, "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:0\n", 200,
                     "application/vnd.apple.mpegurl");
        QTest::newRow("live playlist with nothing in it") << server.url(u"/empty/live.m3u8"_s);
    }
    void failsOnWhatItCannotPlay()
    {
        QFETCH(QUrl, source);
        server.route(u"/not-a-video.mp4"_s, QByteArray(4096, 'x'), 200, "video/mp4");
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        QSignalSpy errors(player.get(), &MediaPlayer::errorOccurred);
        player->setSource(source);
        player->play();
        QTRY_VERIFY(player->hasError());
        // Until the back end has done with the address.
        if (const auto *backEnd = player->findChild<platform::BackEndPlayer *>())
            QTRY_VERIFY(backEnd->mediaStatus() != QMediaPlayer::LoadingMedia);
        QVERIFY(player->hasError());
        QVERIFY(!errors.isEmpty());
        QVERIFY(!player->errorString().isEmpty());
        QCOMPARE(player->rate(), 0.0f);
        QCOMPARE(player->duration(), 0);
        player->play();
        QVERIFY(player->hasError());
        QCOMPARE(player->rate(), 0.0f);

        player->setSource(server.url(u"/clip.mp4"_s));
        QVERIFY(!player->hasError());
        player->play();
        QTRY_COMPARE(player->rate(), 1.0f);
        QVERIFY(!player->hasError());
    }

    // A playlist that leads back to itself ends in the player's failure after a few fetches. The
    // stream's server answers each playlist at most tooManyFetches times, so that a player that
    // would fetch it for ever ends all the same, and fails here by its count.
    void aPlaylistThatLeadsBackToItselfFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("master naming itself as its variant") << u"/loop/master.m3u8"_s;
        QTest::newRow("variants a -> b -> a") << u"/loop/a.m3u8"_s;
        QTest::newRow("media playlist naming itself as a segment") << u"/loop/media.m3u8"_s;
        QTest::newRow("live playlist naming itself") << u"/loop/live.m3u8"_s;
    }
    void aPlaylistThatLeadsBackToItselfFails()
    {
        QFETCH(QString, path);
        constexpr int tooManyFetches = 20;
        const auto routePlaylist = [this](const QString &target, const QByteArray &text) {
            FixtureServer::Reply reply;
            reply.body = "#EXTM3U\n" + text;
            reply.contentType = "application/vnd.apple.mpegurl";
            reply.maxAnswers = tooManyFetches;
            server.route(target, reply);
        };
        const QByteArray variant = "#EXT-X-STREAM-INF:BANDWIDTH=800000\n";
        const QByteArray segment = "#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1.0,\n";
        routePlaylist(u"/loop/master.m3u8"_s, variant + "master.m3u8\n");
        routePlaylist(u"/loop/a.m3u8"_s, variant + "b.m3u8\n");
        routePlaylist(u"/loop/b.m3u8"_s, variant + "a.m3u8\n");
        routePlaylist(u"/loop/media.m3u8"_s, segment + "media.m3u8\n#EXT-X-ENDLIST\n");
        routePlaylist(u"/loop/live.m3u8"_s, segment + "live.m3u8\n");
        server.clearLog();

        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        player->setSource(server.url(path));
        player->play();
        // A player that goes on fetching has reached tooManyFetches once the open returns.
        QTRY_VERIFY(player->hasError() || server.requests().size() >= tooManyFetches);
        QVERIFY2(server.requests().size() < tooManyFetches, qPrintable(server.targets().join(u' ')));
        QVERIFY(player->hasError());
        QCOMPARE(player->rate(), 0.0f);
    }

    void testsReplaceTheFactory()
    {
        {
            ScriptedMediaPlayers scripted;
            std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
            QCOMPARE(player.get(), scripted.last());
        }
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        QVERIFY(dynamic_cast<platform::QtMediaPlayer *>(player.get()));
    }
};

APP_TEST_MAIN(MediaPlayerTest)
#include "tst_mediaplayer.moc"
