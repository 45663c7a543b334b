/*
 * Tests MediaPlayerViewController presented over a shown screen. The cases are: playing the
 * fixture clip, the spinner while it opens, a failure label whose play button opens the file anew,
 * controls bound to a scripted player, seeking by a tap on the bar, replacing the player, and
 * closing. initTestCase shows the base screen once. Each test presents a player screen over it,
 * and cleanup dismisses it without animation. While a ScriptedMediaPlayers object is in scope,
 * MediaPlayer::create gives scripted players; otherwise it gives real ones, playing from the
 * fixture server.
 */
#include "FixtureServer.h"
#include "ScriptedMediaPlayer.h"
#include "SlowMedia.h"
#include "TestEnvironment.h"
#include "platform/av/MediaPlayerViewController.h"
#include "platform/av/PlaybackControls.h"
#include "platform/av/VideoPicture.h"
#include "platform/av/VideoView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVideoFrame>
#include <QVideoSink>

using namespace Qt::StringLiterals;
using platform::MediaPlayer;
using platform::MediaPlayerViewController;
using platform::PlaybackControls;
using platform::ViewController;

class MediaPlayerViewControllerTest : public QObject
{
    Q_OBJECT

    // The length of the fixture clip.
    static constexpr qint64 clipMs = 3000;

    // Serves the clip, plus the slow and unplayable files that single tests route for themselves.
    FixtureServer server;
    // The screen every player screen is presented over; it lives for the whole test run.
    ViewController screen;

    // A player screen presented over the screen, without a player yet.
    MediaPlayerViewController *presentEmpty()
    {
        auto *player = new MediaPlayerViewController;
        screen.present(player, true);
        return player;
    }

    // The screen's first PlaybackControls, however deep in its view it sits.
    static PlaybackControls *controlsOf(MediaPlayerViewController *player)
    {
        return player->view()->findChild<PlaybackControls *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
        screen.view()->resize(390, 844);
        screen.view()->show();
    }
    // Dismissing without animation means the next test's checks on presentedViewController start
    // with nothing presented.
    void cleanup() { screen.dismiss(false); }

    void playsAClipGivenAfterPresenting()
    {
        MediaPlayerViewController *playerScreen = presentEmpty();
        // With no player given yet, the controls can't act, so both are disabled.
        QVERIFY(!controlsOf(playerScreen)->playPauseButton()->isEnabled());
        QVERIFY(!controlsOf(playerScreen)->positionSlider()->isEnabled());

        auto *videoView = playerScreen->view()->findChild<platform::VideoView *>();
        QVideoSink *sink = videoView->videoSink();
        QList<QVideoFrame> frames;
        // Only valid frames are kept, so an empty frame sent on clearing doesn't count as a
        // picture.
        connect(sink, &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame &frame) {
            if (frame.isValid())
                frames << frame;
        });
        MediaPlayer *player = MediaPlayer::create();
        player->setSource(server.url(u"/clip.mp4"_s));
        playerScreen->setPlayer(player);
        player->play();
        // Should no picture come, the player's state says how far it got.
        QTRY_VERIFY2(!frames.isEmpty(),
                     qPrintable(u"no picture; rate %1, at %2 of %3 ms, %4 requests, error \"%5\""_s.arg(player->rate())
                                    .arg(player->position())
                                    .arg(player->duration())
                                    .arg(server.count(u"/clip.mp4"_s))
                                    .arg(player->errorString())));
        QCOMPARE(frames.first().size(), QSize(64, 48));
        const QPoint middle = videoView->rect().center();
        // The frame size alone doesn't prove anything was drawn. The middle of the view turning
        // from black does.
        QTRY_VERIFY(videoView->grab().toImage().pixelColor(middle) != QColor(Qt::black));
        QVERIFY(controlsOf(playerScreen)->positionSlider()->isEnabled());

        // The player is handed to the screen with no parent of its own. The QPointer shows it is
        // deleted once Escape dismisses the screen.
        QPointer<MediaPlayer> kept(player);
        QTest::keyClick(playerScreen->view(), Qt::Key_Escape);
        QVERIFY(!screen.presentedViewController());
        QTRY_VERIFY(!kept); // the player goes with its screen
    }

    // The screen shows that it waits, from before it has a player until some of the video has
    // played, however late the video's server answers.
    void theOpeningPlayerShowsItWaits()
    {
        const QUrl address = SlowMedia::route(server, SlowMedia::Case::File);
        MediaPlayerViewController *playerScreen = presentEmpty();
        auto *picture = playerScreen->view()->findChild<platform::VideoPicture *>();
        platform::ActivityIndicatorView *spinner = picture->activityIndicator();
        // The spinner runs from the moment the screen appears, before any player exists.
        QVERIFY(spinner->isVisible() && spinner->isAnimating());

        MediaPlayer *player = MediaPlayer::create();
        player->setSource(address);
        playerScreen->setPlayer(player);
        player->play();
        // Once the server has the request but the slow reply hasn't come, the spinner must still
        // run and no play button may show.
        QTRY_COMPARE(server.count(address.path()), 1);
        QVERIFY(spinner->isVisible() && spinner->isAnimating());
        QVERIFY(!picture->playButton()->isVisible());

        // The spinner goes only once some video has played, which the position above zero
        // confirms.
        QTRY_VERIFY(!spinner->isVisible());
        QVERIFY(player->position() > 0);
        QVERIFY(!spinner->isAnimating());
        QVERIFY(!picture->playButton()->isVisible());
    }

    // A file that cannot be played says so, with a play button that opens it anew: it plays once
    // the server has it.
    void unplayableFileSaysSoAndPlayTriesAgain_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("thereOnTheRetry");
        QTest::newRow("not a video") << QByteArray(4096, 'x') << 200 << false;
        // A 404 whose body is HTML must fail the same way as a file that isn't a video. This row
        // serves the real clip on the retry.
        QTest::newRow("not found, then there") << QByteArray("<html><body>Not Found</body></html>") << 404 << true;
    }
    void unplayableFileSaysSoAndPlayTriesAgain()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, thereOnTheRetry);
        const QString file = u"/unplayable.mp4"_s;
        server.route(file, answer, status, "video/mp4");
        // As a post's video opens: the player is given before the screen shows.
        auto *playerScreen = new MediaPlayerViewController;
        MediaPlayer *player = MediaPlayer::create();
        player->setSource(server.url(file));
        playerScreen->setPlayer(player);
        screen.present(playerScreen, true);
        player->play();
        auto *picture = playerScreen->view()->findChild<platform::VideoPicture *>();
        QVERIFY(picture);
        QTRY_VERIFY(picture->failureLabel()->isVisible());
        QCOMPARE(picture->failureLabel()->text(), platform::Strings::localized(u"video_failed"_s));
        QVERIFY(picture->playButton()->isVisible());
        // Under the button, not over it.
        QTRY_VERIFY(picture->failureLabel()->geometry().top() > picture->playButton()->geometry().bottom());
        QCOMPARE(controlsOf(playerScreen)->playPauseButton()->accessibleName(), u"Play"_s);
        // The count before the retry, so the click is shown to ask the server again and not reuse
        // the failed reply.
        const int asked = server.count(file);
        QVERIFY(asked > 0);

        if (thereOnTheRetry)
            server.routeFile(file, u"listkit/clip.mp4"_s, "video/mp4");
        QTest::mouseClick(picture->playButton(), Qt::LeftButton);
        QTRY_VERIFY(server.count(file) > asked);
        if (thereOnTheRetry) {
            QTRY_COMPARE(player->rate(), 1.0f);
            QVERIFY(!picture->failureLabel()->isVisible());
            QVERIFY(!picture->playButton()->isVisible());
            QCOMPARE(controlsOf(playerScreen)->playPauseButton()->accessibleName(), u"Pause"_s);
        } else {
            QTRY_VERIFY(picture->failureLabel()->isVisible());
            QVERIFY(picture->playButton()->isVisible());
        }
    }

    void controlsFollowAndDriveThePlayer()
    {
        // From here until the end of this test, MediaPlayer::create gives scripted players, and
        // last() is the newest.
        ScriptedMediaPlayers players;
        MediaPlayerViewController *playerScreen = presentEmpty();
        playerScreen->setPlayer(MediaPlayer::create());
        ScriptedMediaPlayer *player = players.last();
        PlaybackControls *controls = controlsOf(playerScreen);
        // The player must be given the video view's own sink, or frames would go nowhere.
        QCOMPARE(player->videoSink, playerScreen->view()->findChild<platform::VideoView *>()->videoSink());

        QVERIFY(!controls->positionSlider()->isEnabled()); // duration not known yet
        // Once the duration is known, the bar is enabled. 5000 ms reads as 0:05 and 83000 ms as
        // 1:23 in the time label.
        player->setDuration(83000);
        player->setPosition(5000);
        QVERIFY(controls->positionSlider()->isEnabled());
        QCOMPARE(controls->timeLabel()->text(), u"0:05 / 1:23"_s);

        QCOMPARE(controls->playPauseButton()->accessibleName(), u"Play"_s);
        QTest::mouseClick(controls->playPauseButton(), Qt::LeftButton);
        QCOMPARE(player->playCalls, 1);
        QCOMPARE(controls->playPauseButton()->accessibleName(), u"Pause"_s);
        QTest::mouseClick(controls->playPauseButton(), Qt::LeftButton);
        QCOMPARE(player->pauseCalls, 1);

        // Moving the slider seeks the player to the slider's value in milliseconds, here exactly
        // once, to 40000.
        controls->positionSlider()->setSliderPosition(40000);
        QCOMPARE(player->seeks, QList<qint64>{40000});

        // After a failure, the play/pause button is disabled.
        player->fail(u"unplayable"_s);
        QVERIFY(!controls->playPauseButton()->isEnabled());
    }

    // A tap on the position bar seeks to the video's time where it lands, whatever the player.
    void aTapOnTheBarSeeksThere_data()
    {
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<double>("along"); // where on the bar, from its start to its end
        for (const double along : {0.5, 0.9}) {
            QTest::addRow("scripted player, %g along", along) << true << along;
            QTest::addRow("real player, %g along", along) << false << along;
        }
    }
    void aTapOnTheBarSeeksThere()
    {
        QFETCH(bool, scripted);
        QFETCH(double, along);
        // Scripted players are used only when the optional holds an object; otherwise create gives
        // a real player that loads the clip.
        std::optional<ScriptedMediaPlayers> players;
        if (scripted)
            players.emplace();
        MediaPlayerViewController *playerScreen = presentEmpty();
        MediaPlayer *player = MediaPlayer::create();
        player->setSource(server.url(u"/clip.mp4"_s));
        playerScreen->setPlayer(player);
        // A scripted player loads nothing, so it is given the clip's length directly, as a real
        // one would report.
        if (scripted)
            players->last()->setDuration(clipMs);
        QSlider *bar = controlsOf(playerScreen)->positionSlider();
        QTRY_VERIFY(bar->isEnabled());

        QWidget *window = bar->window();
        // On a bar 300 wide, a tap at 0.9 lands at x 270. With a 3000 ms clip, the expected
        // position is 2700 ms, and anything within 1000 ms of it passes.
        const QPoint tapped(int(bar->width() * along), bar->height() / 2);
        // The click goes through the window handle at the window's coordinates, as a real tap
        // reaches the bar.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, bar->mapTo(window, tapped));
        const qint64 expected = qint64(player->duration() * along);
        QTRY_VERIFY2(qAbs(player->position() - expected) <= 1000,
                     qPrintable(u"at %1 ms, tapped at %2 ms"_s.arg(player->position()).arg(expected)));
        if (scripted)
            QCOMPARE(players->last()->seeks.size(), 1);
    }

    void anotherPlayerReplacesTheFirst()
    {
        ScriptedMediaPlayers players;
        MediaPlayerViewController *playerScreen = presentEmpty();
        playerScreen->setPlayer(MediaPlayer::create());
        playerScreen->setPlayer(MediaPlayer::create());
        // The first scripted player is gone once the second takes its place, and the screen holds
        // the second one.
        QVERIFY(!players.made.first());
        QCOMPARE(playerScreen->player(), players.last());
        QVERIFY(players.last()->videoSink);
    }

    void closeButtonDismisses()
    {
        MediaPlayerViewController *playerScreen = presentEmpty();
        QPointer<MediaPlayerViewController> guard(playerScreen);
        // The close button is the screen view's direct QPushButton child, so buttons deeper down
        // are not found by mistake.
        auto *close = playerScreen->view()->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(close->accessibleName(), u"Close"_s);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!screen.presentedViewController());
        // After the click, the screen is no longer presented at once, and it is deleted later.
        QTRY_VERIFY(!guard);
    }
};

APP_TEST_MAIN(MediaPlayerViewControllerTest)
#include "tst_mediaplayerviewcontroller.moc"
