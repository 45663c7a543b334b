/*
 * Drives the audio player screen against the process-wide AudioPlayerState. Most tests let
 * ScriptedMediaPlayers make the players and hand over a track list and index as the list screen
 * does. They then open a PlayerViewController in its own navigation stack and check labels,
 * buttons, timers, now-playing info and remote commands. The last tests reset the scripted players
 * so the real player streams generated sound from a FixtureServer. Because the state is shared,
 * init and cleanup bracket each test, and cleanup closes screens, deletes the player and clears
 * the list, index and start timeout.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "WavBytes.h"
#include "media/audio/AudioPlayerState.h"
#include "media/audio/PlayerViewController.h"
#include "platform/av/AudioSession.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/RemoteCommandCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

using namespace Qt::StringLiterals;
using platform::NowPlayingCenter;
using platform::RemoteCommand;

namespace {

// The host that stream addresses are checked against: streams on it get the client id appended, as
// streamAddresses shows.
const QString kApiRoot = u"https://api.soundcloud.test"_s;
const QString kClientId = u"cid-1"_s;

AudioPlayerState &state()
{
    return AudioPlayerState::shared();
}

// Track i gets the title "Track i", the artist "Artist i" and a stream at <root>/tracks/i/stream.
// With the default root, the API host, the client id is added when the track plays.
AudioPlayerState::Tracks makeTracks(int count, const QString &streamRoot = kApiRoot)
{
    AudioPlayerState::Tracks tracks;
    for (int i = 0; i < count; ++i) {
        auto song = std::make_shared<SoundCloudSong>();
        song->title = u"Track %1"_s.arg(i);
        song->userName = u"Artist %1"_s.arg(i);
        song->stream_url = u"%1/tracks/%2/stream"_s.arg(streamRoot).arg(i);
        tracks.append(song);
    }
    return tracks;
}

// Counts only the screen's direct-child timers that are running; the tests read 1 as "the screen
// is ticking" and 0 as "stopped".
int activeTimers(QObject *screen)
{
    const auto timers = screen->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    return int(std::count_if(timers.begin(), timers.end(), [](const QTimer *timer) { return timer->isActive(); }));
}

} // namespace

class AudioPlayerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedConfig> settings;
    // Records each scripted player made in made. Tests that reset this get the real player
    // instead.
    std::unique_ptr<ScriptedMediaPlayers> players;
    // Owns the navigation stacks and, through them, the screens; clearing the vector closes every
    // open screen.
    std::vector<std::unique_ptr<platform::NavigationController>> stacks;

    // A player screen in a navigation stack of its own, shown at phone size.
    PlayerViewController *open(bool indexChanged)
    {
        auto *screen = new PlayerViewController;
        // True makes the screen start the state's current index. False makes it show whatever
        // already plays, without making a player.
        screen->indexChanged = indexChanged;
        auto &stack = stacks.emplace_back(std::make_unique<platform::NavigationController>(screen));
        stack->view()->resize(390, 844);
        stack->view()->show();
        return screen;
    }

    // The list's hand-over: its tracks and the chosen one, then the screen that starts it.
    PlayerViewController *play(int count, int index)
    {
        // List first, then index, then the screen, which reads both when it opens.
        state().setTrackList(makeTracks(count));
        state().setCurrentTrackIndex(index);
        return open(true);
    }

    // Null once the real player is in use, so only the scripted tests call this.
    ScriptedMediaPlayer *player() const { return dynamic_cast<ScriptedMediaPlayer *>(state().audioPlayer()); }

private Q_SLOTS:
    void init()
    {
        // Points the configuration at the test API root and client id for this one test; cleanup
        // restores it.
        settings = std::make_unique<ScopedConfig>([](Config::Settings &s) {
            s.soundCloudApiRoot = kApiRoot;
            s.soundCloudClientId = kClientId;
        });
        players = std::make_unique<ScriptedMediaPlayers>();
    }

    void cleanup()
    {
        // Screens close first, then the player is deleted, the list and index are cleared and the
        // player factory and settings go.
        stacks.clear();
        delete state().audioPlayer();
        state().setTrackList(std::nullopt);
        state().setCurrentTrackIndex(std::nullopt);
        players.reset();
        settings.reset();
        // Some tests shorten the start timeout to 50 or 500 ms, so it is put back for the next
        // test.
        state().setStartTimeout(AudioPlayerState::defaultStartTimeout);
    }

    // First, while the remote commands have never been set up.
    void aFailedAudioSessionStillPlays()
    {
        LogCapture log;
        // The failure is set only around this one start, so later starts see a working session.
        platform::AudioSession::shared().setFailure(u"busy"_s);
        play(2, 0);
        platform::AudioSession::shared().setFailure(std::nullopt);
        QVERIFY(log.contains(u"Error: busy"_s));
        QVERIFY(!log.contains(u"AVAudioSession is Active and Category Playback is set"_s));
        // With the session failing, the remote commands stay disabled, yet the track plays and the
        // now-playing title is set.
        QVERIFY(!platform::RemoteCommandCenter::shared().playCommand().isEnabled());
        QVERIFY(state().isPlaying());
        QCOMPARE(NowPlayingCenter::shared().nowPlayingInfo().value(NowPlayingCenter::titleKey), u"Track 0"_s);
    }

    void timesAsMinutesAndSeconds_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("sliderMaximum");
        // 185000 ms is 3:05. At 65900 ms the part second is dropped, giving 1:05. 3725000 ms shows
        // as 62:05 because minutes do not roll over into hours. A duration of 0 shows 0:00 and
        // leaves the slider maximum at 0.
        QTest::newRow("3 min 5 s") << 185000LL << 0LL << "0:00"
                                   << "3:05" << 185000;
        QTest::newRow("65.9 s in") << 185000LL << 65900LL << "1:05"
                                   << "3:05" << 185000;
        QTest::newRow("over an hour") << 3725000LL << 3599999LL << "59:59"
                                      << "62:05" << 3725000;
        QTest::newRow("length not known") << 0LL << 4000LL << "0:00"
                                          << "0:00" << 0;
    }
    void timesAsMinutesAndSeconds()
    {
        QFETCH(qint64, duration);
        QFETCH(qint64, position);
        QFETCH(QString, elapsed);
        QFETCH(QString, total);
        QFETCH(int, sliderMaximum);
        PlayerViewController *screen = play(1, 0);
        player()->setDuration(duration);
        player()->setPosition(position);
        // The labels follow the player through the screen's timer, so these checks wait.
        QTRY_COMPARE(screen->durationView()->text(), total);
        QTRY_COMPARE(screen->timeView()->text(), elapsed);
        QCOMPARE(screen->progressSlider()->maximum(), sliderMaximum);
        // The spinner turns until the position moves.
        QCOMPARE(screen->activityIndicator()->isAnimating(), position == 0 || duration == 0);
    }

    void startsTheChosenTrack()
    {
        PlayerViewController *screen = play(3, 1);
        // Exactly one player is made, and its source is the chosen track's stream with the client
        // id appended.
        QCOMPARE(players->made.size(), 1);
        QCOMPARE(player()->source(), QUrl(kApiRoot + u"/tracks/1/stream?client_id=cid-1"_s));
        QCOMPARE(player()->volume(), 1.0f);
        QCOMPARE(player()->rate(), 1.0f);
        QCOMPARE(screen->titleLabel()->text(), u"Track 1"_s);
        QCOMPARE(screen->subtitleLabel()->text(), u"Artist 1"_s);
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));
        QVERIFY(!screen->playButton()->isVisibleTo(screen->view()));
        const QVariantMap entries{{NowPlayingCenter::titleKey, u"Track 1"_s},
                                  {NowPlayingCenter::artistKey, u"Artist 1"_s}};
        QCOMPARE(NowPlayingCenter::shared().nowPlayingInfo(), entries);
        QVERIFY(NowPlayingCenter::shared().isPlaying());
    }

    void playsOnToTheEndOfTheList()
    {
        PlayerViewController *screen = play(2, 0);
        QSignalSpy ended(&state(), &AudioPlayerState::trackListEnded);
        // The end of track 0 makes a second player for track 1 and leaves one timer running.
        Q_EMIT player()->playedToEnd();
        QCOMPARE(players->made.size(), 2);
        QCOMPARE(state().currentTrackIndex(), 1);
        QCOMPARE(screen->titleLabel()->text(), u"Track 1"_s);
        QCOMPARE(activeTimers(screen), 1);
        // At the end of the last track, no player is made and the index stays. trackListEnded
        // fires once and the timer stops.
        Q_EMIT player()->playedToEnd();
        QCOMPARE(players->made.size(), 2);
        QCOMPARE(state().currentTrackIndex(), 1);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(activeTimers(screen), 0);
    }

    void nextAndPreviousAtTheEnds_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("playersMade");
        // Previous on the first track and next on the last leave the index alone and make no
        // player; the other two moves make one new player.
        QTest::newRow("previous on the first") << 0 << false << 0 << 1;
        QTest::newRow("next on the last") << 2 << true << 2 << 1;
        QTest::newRow("next") << 0 << true << 1 << 2;
        QTest::newRow("previous") << 2 << false << 1 << 2;
    }
    void nextAndPreviousAtTheEnds()
    {
        QFETCH(int, start);
        QFETCH(bool, next);
        QFETCH(int, index);
        QFETCH(int, playersMade);
        PlayerViewController *screen = play(3, start);
        QTest::mouseClick(next ? screen->nextButton() : screen->previousButton(), Qt::LeftButton);
        QCOMPARE(state().currentTrackIndex(), index);
        QCOMPARE(players->made.size(), playersMade);
        QCOMPARE(screen->titleLabel()->text(), u"Track %1"_s.arg(index));
    }

    void threeNextTapsLeaveOneTimerAndOneAdvance()
    {
        // Three next taps from 0 reach index 3 with 4 players in all, while only one timer runs.
        PlayerViewController *screen = play(6, 0);
        for (int tap = 0; tap < 3; ++tap)
            QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        QCOMPARE(players->made.size(), 4);
        QCOMPARE(activeTimers(screen), 1);
        // Players let go of cannot move the list on.
        for (const QPointer<ScriptedMediaPlayer> &earlier : players->made.mid(0, 3)) {
            // Each earlier player is either gone (its QPointer is null) or has been paused.
            QVERIFY(!earlier || earlier->pauseCalls > 0);
            if (earlier)
                Q_EMIT earlier->playedToEnd();
        }
        // Ends reported by the three earlier players leave the index at 3.
        QCOMPARE(state().currentTrackIndex(), 3);
        // Only the current player's end moves on, to 4, with a fifth player.
        Q_EMIT player()->playedToEnd();
        QCOMPARE(state().currentTrackIndex(), 4);
        QCOMPARE(players->made.size(), 5);
        QCOMPARE(activeTimers(screen), 1);
    }

    void twoOpenScreensAdvanceOnce()
    {
        PlayerViewController *first = play(3, 0);
        // The second screen joins the same player without making one. Both follow its position,
        // and one end advances the list once for both.
        PlayerViewController *second = open(false);
        QCOMPARE(players->made.size(), 1);
        QCOMPARE(second->titleLabel()->text(), u"Track 0"_s);
        player()->setDuration(5000);
        player()->setPosition(5000);
        QTRY_COMPARE(second->progressSlider()->value(), 5000);
        QTRY_COMPARE(first->progressSlider()->value(), 5000);
        Q_EMIT player()->playedToEnd();
        QCOMPARE(players->made.size(), 2);
        QCOMPARE(state().currentTrackIndex(), 1);
        for (PlayerViewController *screen : {first, second}) {
            QCOMPARE(screen->titleLabel()->text(), u"Track 1"_s);
            QCOMPARE(activeTimers(screen), 1);
        }
    }

    void openedWithoutAChoiceShowsWhatPlays()
    {
        play(3, 2);
        player()->setDuration(185000);
        player()->setPosition(65900);
        // All screens close, and playback goes on.
        stacks.clear();
        PlayerViewController *screen = open(false);
        QCOMPARE(players->made.size(), 1);
        QCOMPARE(screen->titleLabel()->text(), u"Track 2"_s);
        QTRY_COMPARE(screen->timeView()->text(), u"1:05"_s);
        // The screen takes its time from the player's position and issues no seek.
        QCOMPARE(player()->seeks, QList<qint64>());
        // Opening the screen names the app, not the track, on the lock screen.
        QCOMPARE(NowPlayingCenter::shared().nowPlayingInfo(),
                 QVariantMap({{NowPlayingCenter::titleKey, u"Now playing"_s}}));
    }

    void nothingToShowWithoutAList_data()
    {
        QTest::addColumn<bool>("indexChanged");
        QTest::addColumn<std::optional<int>>("index");
        // No index, indexes 3 and -1 outside a 3-track list, and 5 on a screen that only shows: in
        // every row no player is made, the title stays empty and the play button shows. Taps on
        // next, previous and play change nothing.
        QTest::newRow("no index") << true << std::optional<int>();
        QTest::newRow("past the end") << true << std::optional<int>(3);
        QTest::newRow("negative") << true << std::optional<int>(-1);
        QTest::newRow("showing, past the end") << false << std::optional<int>(5);
    }
    void nothingToShowWithoutAList()
    {
        QFETCH(bool, indexChanged);
        QFETCH(std::optional<int>, index);
        state().setTrackList(makeTracks(3));
        state().setCurrentTrackIndex(index);
        PlayerViewController *screen = open(indexChanged);
        QVERIFY(players->made.isEmpty());
        QCOMPARE(screen->titleLabel()->text(), QString());
        QVERIFY(screen->playButton()->isVisibleTo(screen->view()));
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        QTest::mouseClick(screen->previousButton(), Qt::LeftButton);
        QTest::mouseClick(screen->playButton(), Qt::LeftButton);
        QVERIFY(players->made.isEmpty());
    }

    void pauseAndPlayOnTheScreen()
    {
        PlayerViewController *screen = play(1, 0);
        // The spinner turns because the position has not moved yet.
        QVERIFY(screen->activityIndicator()->isAnimating());
        QTest::mouseClick(screen->pauseButton(), Qt::LeftButton);
        // Pause sets the rate to 0 and stops the screen's timer.
        QCOMPARE(player()->rate(), 0.0f);
        QCOMPARE(activeTimers(screen), 0);
        QVERIFY(screen->playButton()->isVisibleTo(screen->view()));
        // Paused before it came through, nothing is on its way.
        QVERIFY(!screen->activityIndicator()->isAnimating());
        QVERIFY(!NowPlayingCenter::shared().isPlaying());
        // Play brings back rate 1 and the timer. The position still has not moved, so the spinner
        // turns again.
        QTest::mouseClick(screen->playButton(), Qt::LeftButton);
        QCOMPARE(player()->rate(), 1.0f);
        QCOMPARE(activeTimers(screen), 1);
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));
        QVERIFY(screen->activityIndicator()->isAnimating());
    }

    void remoteCommandsReachThePlayerOnly()
    {
        PlayerViewController *screen = play(2, 0);
        platform::RemoteCommandCenter &commands = platform::RemoteCommandCenter::shared();
        // After a successful start, both remote commands are enabled.
        QVERIFY(commands.playCommand().isEnabled() && commands.pauseCommand().isEnabled());
        QCOMPARE(commands.pauseCommand().perform(), RemoteCommand::Status::Success);
        QCOMPARE(player()->rate(), 0.0f);
        QVERIFY(!NowPlayingCenter::shared().isPlaying());
        // The screen's timer stays as it was; its buttons follow the player.
        QVERIFY(screen->playButton()->isVisibleTo(screen->view()));
        QCOMPARE(activeTimers(screen), 1);
        QCOMPARE(commands.playCommand().perform(), RemoteCommand::Status::Success);
        QCOMPARE(player()->rate(), 1.0f);
        QVERIFY(NowPlayingCenter::shared().isPlaying());
        // Each opening registers again: one target, one call.
        stacks.clear();
        open(false);
        // After reopening, one pause command adds exactly one pause call, so the screen's handler
        // is not registered twice.
        const int pauses = player()->pauseCalls;
        commands.pauseCommand().perform();
        QCOMPARE(player()->pauseCalls, pauses + 1);
    }

    // A track that cannot play says why, stops its spinner and offers play again.
    void failedTrackShowsWhy_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("failure"); // what the player reports; none: its position stands still
        QTest::addColumn<bool>(
            "creeps"); // the position moves on by a millisecond now and then, as without a sound output
        QTest::addColumn<QString>("reason");
        // The reason given for a stream that stands still depends on whether the machine has a
        // sound output.
        const QString standsStill = platform::AudioSession::hasSoundOutput()
                                        ? u"The stream is not coming through."_s
                                        : u"This device has no sound output to play on."_s;
        QTest::newRow("no stream address") << QString() << QString() << false << u"This track has no stream address."_s;
        QTest::newRow("server's failure") << kApiRoot + u"/s"_s << u"Server returned 404 Not Found"_s << false
                                          << u"The track could not be played: Server returned 404 Not Found"_s;
        QTest::newRow("never starts") << kApiRoot + u"/s"_s << QString() << false << standsStill;
        QTest::newRow("creeps") << kApiRoot + u"/s"_s << QString() << true << standsStill;
    }
    void failedTrackShowsWhy()
    {
        QFETCH(QString, stream);
        QFETCH(QString, failure);
        QFETCH(bool, creeps);
        QFETCH(QString, reason);
        // A 50 ms start timeout lets the stall check fail fast.
        state().setStartTimeout(std::chrono::milliseconds(50));
        AudioPlayerState::Tracks tracks = makeTracks(2);
        // The row's stream replaces track 0's; an empty one gives the "no stream address" row.
        tracks[0]->stream_url = stream;
        state().setTrackList(tracks);
        state().setCurrentTrackIndex(0);
        PlayerViewController *screen = open(true);
        // Only rows with failure text have the player report an error.
        if (!failure.isEmpty())
            player()->fail(failure);
        QTimer creeping;
        // The timer adds 1 ms every 5 ms. The "creeps" row expects the same reason as standing
        // still, so this creep is not taken as a start.
        connect(&creeping, &QTimer::timeout, player(),
                [player = player()] { player->setPosition(player->position() + 1); });
        if (creeps)
            creeping.start(5);
        QTRY_VERIFY(screen->errorLabel()->isVisibleTo(screen->view()));
        creeping.stop();
        QCOMPARE(screen->errorLabel()->text(), reason);
        QCOMPARE(state().playbackError(), reason);
        QVERIFY(!screen->activityIndicator()->isAnimating());
        QVERIFY(screen->playButton()->isVisibleTo(screen->view()));
        QVERIFY(!state().isPlaying());
        QVERIFY(!NowPlayingCenter::shared().isPlaying());

        // Play tries again; the next track starts afresh.
        QTest::mouseClick(screen->playButton(), Qt::LeftButton);
        // Play starts the same track again, and it fails with the same reason.
        QTRY_COMPARE(state().playbackError(), reason);
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        QVERIFY(!screen->errorLabel()->isVisibleTo(screen->view()));
        QVERIFY(screen->activityIndicator()->isAnimating());
        // On the next track, a moved position clears the error and shows the pause button.
        player()->setPosition(1400);
        QVERIFY(!state().playbackError());
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));
    }

    // A stream that stands still after it started, for longer than a start may take, keeps the
    // track waiting; it plays on by itself when its data comes back.
    void stallAfterTheStartPlaysOnWithoutATap()
    {
        // Playing from 1200 ms and then standing still past 50 ms puts the track into waiting: the
        // spinner turns, the pause button stays and no error shows.
        state().setStartTimeout(std::chrono::milliseconds(50));
        PlayerViewController *screen = play(2, 0);
        player()->setDuration(185000);
        player()->setPosition(1200);
        QTRY_VERIFY(state().isWaiting());
        QVERIFY(screen->activityIndicator()->isAnimating());
        QVERIFY(!screen->errorLabel()->isVisibleTo(screen->view()));
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));

        // The stream goes on, a second at a time.
        QTimer playing;
        // The timer adds 1000 ms of position every 10 ms, which ends the wait and brings the
        // slider past 5000.
        connect(&playing, &QTimer::timeout, player(),
                [player = player()] { player->setPosition(player->position() + 1000); });
        playing.start(10);
        QTRY_VERIFY(!state().isWaiting() && !screen->activityIndicator()->isAnimating());
        QTRY_VERIFY(screen->progressSlider()->value() >= 5000);
        playing.stop();
        QVERIFY(!state().playbackError());
        QVERIFY(!screen->errorLabel()->isVisibleTo(screen->view()));
        QVERIFY(state().isPlaying());
        // One play call and no pause call: the track left waiting without either being issued
        // again.
        QCOMPARE(player()->playCalls, 1);
        QCOMPARE(player()->pauseCalls, 0);
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));
    }

    void seekingFollowsTheSlider()
    {
        PlayerViewController *screen = play(1, 0);
        player()->setDuration(185000);
        QTRY_COMPARE(screen->progressSlider()->maximum(), 185000);
        // As a drag of the handle moves it.
        screen->progressSlider()->setSliderPosition(60000);
        QCOMPARE(player()->seeks, QList<qint64>{60000});
        // A tap seeks to where it lands.
        QSlider *bar = screen->progressSlider();
        QWidget *window = bar->window();
        // The click lands at three quarters of the bar's width, which should seek near 185000 × 3
        // / 4 = 138750. The check allows 5000 ms either way.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          bar->mapTo(window, QPoint(bar->width() * 3 / 4, bar->height() / 2)));
        QCOMPARE(player()->seeks.size(), 2);
        QVERIFY2(qAbs(player()->seeks.last() - 185000 * 3 / 4) <= 5000,
                 qPrintable(QString::number(player()->seeks.last())));
    }

    void streamAddresses_data()
    {
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("played");
        // The client id is appended on the API host. An existing query is kept and the id follows
        // it after &. An upper-case host still matches and comes out lower case. The id is
        // percent-encoded, so "a&b=c d" stays one parameter. An empty id still appends client_id=.
        // Another host, another port or plain http is left unchanged.
        QTest::newRow("API host") << kClientId << kApiRoot + "/tracks/1/stream"
                                  << kApiRoot + "/tracks/1/stream?client_id=cid-1";
        QTest::newRow("API host with a query") << kClientId << kApiRoot + "/tracks/1/stream?secret_token=s-9"
                                               << kApiRoot + "/tracks/1/stream?secret_token=s-9&client_id=cid-1";
        QTest::newRow("API host in capitals") << kClientId << u"https://API.soundcloud.test/t/stream"_s
                                              << u"https://api.soundcloud.test/t/stream?client_id=cid-1"_s;
        QTest::newRow("an id that would add a parameter")
            << u"a&b=c d"_s << kApiRoot + "/tracks/1/stream" << kApiRoot + "/tracks/1/stream?client_id=a%26b%3Dc%20d";
        QTest::newRow("no id set") << QString() << kApiRoot + "/s" << kApiRoot + "/s?client_id=";
        QTest::newRow("WordPress host") << kClientId << u"https://radio.example.test/wp-content/uploads/ep1.mp3"_s
                                        << u"https://radio.example.test/wp-content/uploads/ep1.mp3"_s;
        QTest::newRow("API host, other port")
            << kClientId << u"https://api.soundcloud.test:8443/s"_s << u"https://api.soundcloud.test:8443/s"_s;
        QTest::newRow("API host, plain http")
            << kClientId << u"http://api.soundcloud.test/s"_s << u"http://api.soundcloud.test/s"_s;
    }
    void streamAddresses()
    {
        QFETCH(QString, clientId);
        QFETCH(QString, stream);
        QFETCH(QString, played);
        // Overrides only the client id, for this row, on top of init's settings.
        ScopedConfig id([&](Config::Settings &s) { s.soundCloudClientId = clientId; });
        auto song = std::make_shared<SoundCloudSong>();
        song->stream_url = stream;
        state().setTrackList(AudioPlayerState::Tracks{song});
        // Starts the track without any screen; true means it started.
        QVERIFY(state().startTrack(0));
        // FullyEncoded compares the percent-encoding exactly.
        QCOMPARE(player()->source().toString(QUrl::FullyEncoded), played);
    }

    void artworkShowsRoundOverItsBlurredCopy()
    {
        FixtureServer server;
        // The server hands out a 500×500 picture in a single colour.
        server.route(u"/artwork-t500x500.png"_s, pngBytes(QColor(0x2a, 0x9d, 0x8f), {500, 500}), 200, "image/png");
        AudioPlayerState::Tracks tracks = makeTracks(2);
        tracks[0]->artWorkURLHigh = server.base() + u"/artwork-t500x500.png"_s;
        tracks[0]->title = u"Harbour bells at dawn, recorded from the north pier"_s;
        // Track 1's artwork address does not parse, which the last check relies on.
        tracks[1]->artWorkURLHigh = u"http://exa mple.test/not an address"_s;
        state().setTrackList(tracks);
        state().setCurrentTrackIndex(0);
        PlayerViewController *screen = open(true);
        player()->setDuration(185000);
        player()->setPosition(65900);
        QTRY_VERIFY(!screen->blurBgImage()->image().isNull());
        // The centre pixel (250, 250) carries the served colour.
        QCOMPARE(screen->imageview()->image().pixelColor(250, 250), QColor(0x2a, 0x9d, 0x8f));
        QCOMPARE(screen->imageview()->width(), screen->imageview()->height());
        // A corner radius of half the width on a square view makes the artwork round.
        QCOMPARE(screen->imageview()->cornerRadius(), screen->imageview()->width() / 2.0);
        QTRY_COMPARE(screen->timeView()->text(), u"1:05"_s);
        // Writes a screenshot of the window to a file; no check reads it.
        screen->view()->window()->grab().save(u"/tmp/audio_player.png"_s);
        // An artwork address that does not read keeps the picture shown before.
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        QCOMPARE(screen->imageview()->image().pixelColor(250, 250), QColor(0x2a, 0x9d, 0x8f));
    }

    // The real player carries out commands on a thread of its own; the buttons follow each at once,
    // and the player's own reports later never bring back the other one.
    void pauseAndPlayOnTheRealPlayer()
    {
        // Without scripted players, the state makes the real player.
        players.reset();
        FixtureServer server;
        // The server hands out 60000 ms of generated sound.
        server.route(u"/tracks/0/stream"_s, wavBytes(60000), 200, "audio/wav");
        state().setTrackList(makeTracks(1, server.base()));
        state().setCurrentTrackIndex(0);
        PlayerViewController *screen = open(true);
        QSignalSpy rates(state().audioPlayer(), &platform::MediaPlayer::rateChanged);
        QTRY_VERIFY(state().audioPlayer()->position() > 0);
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));

        QTest::mouseClick(screen->pauseButton(), Qt::LeftButton);
        QTRY_VERIFY(screen->playButton()->isVisibleTo(screen->view()));
        QTest::mouseClick(screen->playButton(), Qt::LeftButton);
        QTRY_VERIFY(screen->pauseButton()->isVisibleTo(screen->view()));
        // Played on from where it was: every report from before the taps has come in by now.
        const qint64 resumedAt = state().audioPlayer()->position();
        QTRY_VERIFY(state().audioPlayer()->position() > resumedAt);
        QVERIFY(screen->pauseButton()->isVisibleTo(screen->view()));
        QVERIFY(!screen->playButton()->isVisibleTo(screen->view()));
        // Exactly two rate changes arrive, one for the pause and one for the play.
        QCOMPARE(rates.size(), 2);
        QVERIFY(!state().playbackError());
        // Pauses the real player before cleanup deletes it.
        state().pause();
    }

    // A track the real player already plays, whose start the watch fails (a second of it takes
    // longer than the watch allows here), offers play again.
    void failedStartOnTheRealPlayerOffersPlay()
    {
        players.reset();
        // With 500 ms allowed, the start check fails on the real player, as the comment above
        // describes.
        state().setStartTimeout(std::chrono::milliseconds(500));
        FixtureServer server;
        server.route(u"/tracks/0/stream"_s, wavBytes(60000), 200, "audio/wav");
        state().setTrackList(makeTracks(1, server.base()));
        state().setCurrentTrackIndex(0);
        PlayerViewController *screen = open(true);
        QTRY_VERIFY(state().playbackError());
        QTRY_VERIFY(screen->playButton()->isVisibleTo(screen->view()));
        QVERIFY(!screen->pauseButton()->isVisibleTo(screen->view()));
        QVERIFY(!screen->activityIndicator()->isAnimating());
    }

    // The real player, on a generated sound the fixture server hands out only with the client id;
    // a server whose certificate nobody trusts never sees the request, the client id with it.
    void realPlayerLoadsAStreamWithTheClientId_data()
    {
        QTest::addColumn<bool>("untrusted");
        QTest::newRow("http") << false;
        QTest::newRow("https, untrusted certificate") << true;
    }
    void realPlayerLoadsAStreamWithTheClientId()
    {
        QFETCH(bool, untrusted);
        players.reset();
        FixtureServer server(untrusted ? FixtureServer::Scheme::Https : FixtureServer::Scheme::Http);
        ScopedConfig root([&](Config::Settings &s) { s.soundCloudApiRoot = server.base(); });
        // The route matches only with client_id=cid-1 in the query, so the sound is served only
        // when the id was appended.
        server.route(u"/tracks/77/stream?client_id=cid-1"_s, wavBytes(2000), 200, "audio/wav");
        auto song = std::make_shared<SoundCloudSong>();
        song->stream_url = server.base() + u"/tracks/77/stream"_s;
        state().setTrackList(AudioPlayerState::Tracks{song});
        QVERIFY(state().startTrack(0));
        platform::MediaPlayer *real = state().audioPlayer();
        // With an untrusted certificate, the player reports an error and the server records no
        // request at all.
        if (untrusted) {
            QTRY_VERIFY(real->hasError());
            QVERIFY(server.requests().isEmpty());
            return;
        }
        // The reported duration equals the 2000 ms generated, and the request reached the route
        // with the client id.
        QTRY_COMPARE(real->duration(), 2000LL);
        QVERIFY(!real->hasError());
        QVERIFY(server.targets().contains(u"/tracks/77/stream?client_id=cid-1"_s));
        real->pause();
    }
};

APP_TEST_MAIN(AudioPlayerTest)
#include "tst_audioplayer.moc"
