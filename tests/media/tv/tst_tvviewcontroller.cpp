/*
 * Tests TvViewController, the screen a stream tab shows, with its address given as the first
 * param. ShownTab builds the screen as the root of a TabNavigationController and shows it.
 * ScriptedMediaPlayers stands in for the player in most tests, and players.last() is the one the
 * screen made. The tests check that the address reaches a VideoPlayerView without playing, and
 * that full screen interacts correctly with the bar, back keys, window size and status bar. They
 * also check what an unusable address shows, failure and retry, and, in the last test, frames
 * decoded from a real clip served by FixtureServer.
 */
#include "FixtureServer.h"
#include "GestureDriver.h"
#include "LogCapture.h"
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "app/TabNavigationController.h"
#include "media/tv/TvViewController.h"
#include "platform/av/VideoPlayerView.h"
#include "platform/av/VideoView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVideoSink>

using namespace Qt::StringLiterals;

namespace {

// An http address, so it passes the screen's address check.
const QString streamAddress = u"http://127.0.0.1:1/live/index.m3u8"_s;

// The screen as a stream tab shows it: the root of its tab's navigation.
struct ShownTab
{
    explicit ShownTab(const QString &address)
    {
        // The screen already exists, since its member initializer ran before this body, so params
        // are set before the navigation shows it.
        screen->params = QStringList{address};
        navigation.setViewControllers({screen});
        navigation.view()->resize(390, 844);
        navigation.view()->show();
    }
    TabNavigationController navigation;
    TvViewController *screen = new TvViewController;
};

} // namespace

class TvViewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theStreamIsHandedOverAsVideo()
    {
        ScriptedMediaPlayers players;
        ShownTab tab(streamAddress);
        QVERIFY(tab.screen->player);
        QCOMPARE(tab.screen->player->resource().url, QUrl(streamAddress));
        // The resource is named "Video" and has no cover image.
        QCOMPARE(tab.screen->player->resource().name, u"Video"_s);
        QVERIFY(tab.screen->player->resource().cover.isNull());
        // No autoplay: nothing is opened until the user taps.
        QVERIFY(players.last()->source().isEmpty());
        QTest::mouseClick(tab.screen->player->playButton(), Qt::LeftButton);
        QCOMPARE(players.last()->source(), QUrl(streamAddress));
        // The tap opens the address and plays it once.
        QCOMPARE(players.last()->playCalls, 1);
    }

    void fullScreenHidesTheBar()
    {
        ScriptedMediaPlayers players;
        ShownTab tab(streamAddress);
        tab.screen->player->setFullScreen(true);
        QVERIFY(tab.navigation.isNavigationBarHidden());
        tab.screen->player->setFullScreen(false);
        QVERIFY(!tab.navigation.isNavigationBarHidden());
    }

    // Full screen is left by the keys that leave every full-screen screen, and only full screen is:
    // the screen stays, and the same key then goes back from it.
    void backKeysLeaveFullScreen_data()
    {
        // Keys and modifiers are stored as ints and cast back when used.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("back key") << int(Qt::Key_Back) << int(Qt::NoModifier);
    }
    void backKeysLeaveFullScreen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScriptedMediaPlayers players;
        platform::Window window;
        // A plain root screen, so the pushed TvViewController is second and "back" has somewhere
        // to go.
        auto *navigation = new platform::NavigationController(new platform::ViewController);
        window.resize(390, 844);
        window.setRootViewController(navigation);
        window.show();
        // Key clicks sent to the window handle need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));
        auto *screen = new TvViewController;
        screen->params = QStringList{streamAddress};
        navigation->pushViewController(screen, false);
        platform::VideoPlayerView *player = screen->player;
        QPushButton *fullScreen = player->fullScreenButton();
        // Taps at the button's centre, mapped into window coordinates, so the press goes through
        // the window's hit testing.
        GestureDriver(&window).tap(fullScreen->mapTo(&window, fullScreen->rect().center()));
        QVERIFY(player->isFullScreen());

        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!player->isFullScreen());
        // Two screens still: the first press left full screen only.
        QCOMPARE(navigation->viewControllers().size(), 2);
        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The second press of the same key pops back to the root.
        QTRY_COMPARE(navigation->viewControllers().size(), 1);
    }

    // Full screen covers the window at whatever size the window takes meanwhile, from a phone's
    // width to a desktop's, controls included.
    void fullScreenFollowsTheWindowsSize()
    {
        ScriptedMediaPlayers players;
        ShownTab tab(streamAddress);
        QWidget *window = tab.navigation.view()->window();
        QPushButton *fullScreen = tab.screen->player->fullScreenButton();
        GestureDriver(window).tap(fullScreen->mapTo(window, fullScreen->rect().center()));
        QVERIFY(tab.screen->player->isFullScreen());
        // The window is resized after full screen was entered, from 390 by 844 to 1280 by 800.
        window->resize(1280, 800);
        auto *stage = window->findChild<QWidget *>(u"videoStage"_s);
        QVERIFY(stage);
        // The "videoStage" widget must end up covering the whole window rectangle.
        QTRY_COMPARE(stage->geometry(), window->rect());
    }

    void leavingRestoresTheStatusBar()
    {
        ScriptedMediaPlayers players;
        ShownTab tab(streamAddress);
        tab.navigation.setStatusBar(true);
        tab.navigation.view()->hide();
        // Once the view hides, the navigation no longer prefers the status bar hidden.
        QVERIFY(!tab.navigation.prefersStatusBarHidden());
    }

    void aTabWithoutAStreamShowsTheText_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("not http") << u"rtsp://127.0.0.1/live"_s;
        // The space in the host makes the address unusable.
        QTest::newRow("not an address") << u"http://exa mple.com/"_s;
    }
    void aTabWithoutAStreamShowsTheText()
    {
        QFETCH(QString, address);
        LogCapture log;
        ShownTab tab(address);
        // No player is made; the label takes its place, and one log line explains why.
        QVERIFY(!tab.screen->player);
        QVERIFY(tab.screen->unavailableLabel);
        QCOMPARE(tab.screen->unavailableLabel->text(), platform::Strings::localized(u"stream_unavailable"_s));
        QVERIFY(log.contains(u"Stream: the tab has no http or https stream address"_s));
    }

    void aFailedStreamSaysSoAndPlayTriesAgain()
    {
        ScriptedMediaPlayers players;
        ShownTab tab(streamAddress);
        platform::VideoPlayerView *player = tab.screen->player;
        QTest::mouseClick(player->playButton(), Qt::LeftButton);
        // While the stream opens, the play button hides and the activity indicator shows.
        QVERIFY(player->playButton()->isHidden());
        QVERIFY(player->activityIndicator()->isVisible());
        // Makes the scripted player report a failure.
        players.last()->fail(u"Could not open the stream"_s);
        QVERIFY(!player->activityIndicator()->isVisible());
        QVERIFY(player->failureLabel()->isVisible());
        QCOMPARE(player->failureLabel()->text(), platform::Strings::localized(u"video_failed"_s));
        QVERIFY(player->playButton()->isVisible());

        // The message lies under the button: a tap where the button shows reaches it.
        QWidget *window = player->window();
        // The tap goes through hit testing, so the failure label must not catch it in place of the
        // button.
        GestureDriver(window).tap(player->playButton()->mapTo(window, player->playButton()->rect().center()));
        QVERIFY(!player->failureLabel()->isVisible());
        // Two play calls: the first tap and the retry.
        QCOMPARE(players.last()->playCalls, 2);
        QVERIFY(player->activityIndicator()->isVisible());
        // Some of the stream has played: it has opened.
        players.last()->setPosition(500);
        QVERIFY(!player->activityIndicator()->isVisible());
        QVERIFY(player->playButton()->isHidden());
    }

    void theClipPlaysAfterATap()
    {
        FixtureServer server;
        // A real MP4 served with its content type. No ScriptedMediaPlayers is in scope in this
        // test.
        server.routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
        ShownTab tab(server.url(u"/clip.mp4"_s).toString());
        bool framed = false;
        connect(tab.screen->player->videoView()->videoSink(), &QVideoSink::videoFrameChanged, this,
                [&](const QVideoFrame &frame) { framed = framed || frame.isValid(); });
        QTest::mouseClick(tab.screen->player->playButton(), Qt::LeftButton);
        QTRY_VERIFY(framed);
    }
};

APP_TEST_MAIN(TvViewControllerTest)
#include "tst_tvviewcontroller.moc"
