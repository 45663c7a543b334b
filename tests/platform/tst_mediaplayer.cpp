#include "FixtureServer.h"
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "platform/av/MediaPlayer.h"
#include "platform/av/QtMediaPlayer.h"

#include <QSignalSpy>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Qt::StringLiterals;
using platform::MediaPlayer;

class MediaPlayerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    void initTestCase()
    {
        server.routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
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
        QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty(), 20000);
        QCOMPARE(frames.first().size(), QSize(64, 48));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
        QTRY_COMPARE(player->rate(), 0.0f);
        QCOMPARE(rates.first().first().toFloat(), 1.0f);
        QCOMPARE(rates.last().first().toFloat(), 0.0f);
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

    void failsOnWhatItCannotPlay_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::newRow("missing file") << server.url(u"/missing.mp4"_s);
        QTest::newRow("script address") << QUrl(u"javascript:alert(1)"_s);
        QTest::newRow("local file") << QUrl(u"file:///etc/hostname"_s);
    }
    void failsOnWhatItCannotPlay()
    {
        QFETCH(QUrl, source);
        std::unique_ptr<MediaPlayer> player(MediaPlayer::create());
        QSignalSpy errors(player.get(), &MediaPlayer::errorOccurred);
        player->setSource(source);
        player->play();
        QTRY_VERIFY(player->hasError());
        QVERIFY(!errors.isEmpty());
        QVERIFY(!player->errorString().isEmpty());
        QCOMPARE(player->rate(), 0.0f);
        QCOMPARE(player->duration(), 0);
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
