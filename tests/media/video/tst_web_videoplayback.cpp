/*
 * Clicks the play button of a video detail screen for each kind of source and checks the result
 * from outside: the presented screen, the player-config paths asked of the fixture server, how
 * many scripted players are made and what they play, the console log, and whether the picture
 * shows its failure label or its activity indicator. Each test builds a Video, passes it to
 * showDetail and clicks. cleanup drops the navigation stack before waiting for quiet.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "media/MediaScreens.h"
#include "media/video/VideoDetailViewController.h"
#include "media/video/YoutubePlayerViewController.h"
#include "platform/av/MediaPlayerViewController.h"
#include "platform/av/VideoPicture.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::MediaPlayerViewController;

namespace {

// A null pointer becomes nullopt and anything else, the empty string included, becomes its UTF-8
// text, so a row can leave an id unset or set it to empty as two separate cases.
std::optional<QString> text(const char *value)
{
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

} // namespace

// Where the play button takes each kind of video: YouTube videos to the YouTube player screen,
// everything else to the platform player, which is there at once and gets its file when it is known.
class VideoPlaybackTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> hosts;
    std::unique_ptr<platform::NavigationController> navigation;
    VideoDetailViewController *detail = nullptr;

    // Replaces any earlier stack: a fresh detail screen gets the video, becomes the navigation
    // root, and the root view is shown at 390 by 844, so the click that follows reaches a visible
    // button.
    void showDetail(std::shared_ptr<Video> video)
    {
        detail = new VideoDetailViewController;
        detail->video = std::move(video);
        navigation = std::make_unique<platform::NavigationController>(detail);
        navigation->view()->resize(390, 844);
        navigation->view()->show();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Screens are registered before anything is presented; both roots then point at the
        // fixture server, so config and page requests stay local and land in its request log.
        registerMediaScreens();
        hosts = std::make_unique<ScopedConfig>([&](Config::Settings &settings) {
            settings.vimeoPlayerRoot = server.base();
            settings.youtubeWebRoot = server.base();
        });
        // Each id gets its own config: the rows expect 123 to yield /progressive/720p.mp4, 456 to
        // yield nothing without a log line, and 789 to fail with a logged error.
        server.routeFile(u"/video/123/config"_s, u"media/vimeo/player_config.json"_s);
        server.routeFile(u"/video/456/config"_s, u"media/vimeo/player_config_no_720p.json"_s);
        server.routeFile(u"/video/789/config"_s, u"media/vimeo/player_config_no_progressive.json"_s);
        server.route(u"/thumb.png"_s, pngBytes(Qt::darkCyan, {160, 90}), 200, "image/png");
    }
    void init() { server.clearLog(); }
    void cleanup()
    {
        // The stack goes first so work left by its screens can settle before the quiet check.
        navigation.reset();
        QVERIFY(waitUntilQuiet());
    }

    void playButtonRoutesBySource_data()
    {
        QTest::addColumn<std::optional<QString>>("youtubeId");
        QTest::addColumn<std::optional<QString>>("vimeoId");
        QTest::addColumn<std::optional<QString>>("directUrl");
        QTest::addColumn<QString>("source");    // what the platform player plays; empty: nothing
        QTest::addColumn<bool>("atOnce");       // before any answer
        QTest::addColumn<QStringList>("asked"); // player configurations
        QTest::addColumn<QStringList>("log");
        const QStringList none;
        const QString vimeoFile = u"/progressive/720p.mp4"_s;
        // The YouTube row also sets a Vimeo id and a direct file: the YouTube id wins, so no
        // /video/ config is asked and no platform player is made.
        QTest::newRow("youtube") << text("M7lc1UVf-VE") << text("123") << text("/clip.mp4") << QString() << true << none
                                 << none;
        QTest::newRow("vimeo") << text(nullptr) << text("123") << text(nullptr) << vimeoFile << false
                               << QStringList{"/video/123/config"} << none;
        // With both a Vimeo id and a direct file, the Vimeo answer decides: its 720p file plays,
        // not /clip.mp4, and no player exists before the answer.
        QTest::newRow("vimeo before the file") << text(nullptr) << text("123") << text("/clip.mp4") << vimeoFile
                                               << false << QStringList{"/video/123/config"} << none;
        // An empty Vimeo id fails at once with a logged error and no request, and the direct file
        // beside it does not play instead.
        QTest::newRow("empty vimeo id") << text(nullptr) << text("") << text("/clip.mp4") << QString() << true << none
                                        << QStringList{"Error = Invalid video id"};
        QTest::newRow("no 720p file") << text(nullptr) << text("456") << text(nullptr) << QString() << false
                                      << QStringList{"/video/456/config"} << none;
        QTest::newRow("no files") << text(nullptr) << text("789") << text(nullptr) << QString() << false
                                  << QStringList{"/video/789/config"}
                                  << QStringList{"Error = Failed to retrive mp4 video url"};
        QTest::newRow("direct file") << text(nullptr) << text(nullptr) << text("/clip.mp4") << u"/clip.mp4"_s << true
                                     << none << none;
        QTest::newRow("no file") << text(nullptr) << text(nullptr) << text(nullptr) << QString() << true << none
                                 << QStringList{"No video file to play"};
        QTest::newRow("script address") << text(nullptr) << text(nullptr) << text("javascript:alert(1)") << QString()
                                        << true << none << QStringList{"No video file to play"};
    }
    void playButtonRoutesBySource()
    {
        QFETCH(std::optional<QString>, youtubeId);
        QFETCH(std::optional<QString>, vimeoId);
        QFETCH(std::optional<QString>, directUrl);
        QFETCH(QString, source);
        QFETCH(bool, atOnce);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, log);
        ScriptedMediaPlayers players;
        LogCapture console;
        auto video = std::make_shared<Video>();
        video->thumbnails.high.url = server.url(u"/thumb.png"_s).toString();
        video->youtubeId = youtubeId;
        video->vimeoId = vimeoId;
        // Paths starting with '/' become addresses on the fixture server; anything else, such as
        // the javascript: row, is set as it stands.
        if (directUrl)
            video->directUrl = directUrl->startsWith(u'/') ? server.url(*directUrl).toString() : *directUrl;
        showDetail(video);

        QTest::mouseClick(detail->postActionButton(), Qt::LeftButton);
        if (youtubeId) {
            auto *youtube = qobject_cast<YoutubePlayerViewController *>(detail->presentedViewController());
            QVERIFY(youtube);
            QCOMPARE(youtube->videoId, youtubeId);
            QVERIFY(waitUntilQuiet());
            QVERIFY(players.made.isEmpty());
            QVERIFY(server.targets().filter(u"/video/"_s).isEmpty());
            return;
        }
        auto *screen = qobject_cast<MediaPlayerViewController *>(detail->presentedViewController());
        QVERIFY(screen);
        QVERIFY(screen->view()->isVisible());
        // Checked before any answer. Rows decided at once, or with nothing to play, have a player
        // exactly when there is a source, while rows waiting on a Vimeo answer to play must have
        // none yet; the vimeo row, with atOnce false and a source, takes the else branch.
        if (atOnce || source.isEmpty())
            QCOMPARE(screen->player() != nullptr, !source.isEmpty());
        else
            QVERIFY(!screen->player());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.targets().filter(u"/video/"_s), asked);
        QCOMPARE(players.made.size(), source.isEmpty() ? 0 : 1);
        QCOMPARE(console.lines().join(u"\n"_s), log.join(u"\n"_s));
        // What cannot play says so; what plays opens.
        auto *picture = screen->view()->findChild<platform::VideoPicture *>();
        QCOMPARE(picture->failureLabel()->isVisible(), source.isEmpty());
        QCOMPARE(picture->activityIndicator()->isVisible(), !source.isEmpty());
        if (source.isEmpty()) {
            QVERIFY(!screen->player());
            QCOMPARE(picture->failureLabel()->text(), platform::Strings::localized(u"video_failed"_s));
            QVERIFY(!picture->playButton()->isVisible());
            return;
        }
        QCOMPARE(screen->player(), players.last());
        QCOMPARE(players.last()->source(), server.url(source));
        QCOMPARE(players.last()->playCalls, 1);
    }

    void closedPlayerDropsTheVimeoAnswer()
    {
        ScriptedMediaPlayers players;
        LogCapture console;
        auto video = std::make_shared<Video>();
        video->vimeoId = u"123"_s;
        showDetail(video);
        // The config answer is held, so the screen is dismissed while its request is in flight;
        // after release, the late answer must make no player, log nothing and present nothing.
        server.hold(u"/video/123/config"_s);
        QTest::mouseClick(detail->postActionButton(), Qt::LeftButton);
        QPointer<platform::ViewController> screen = detail->presentedViewController();
        QVERIFY(qobject_cast<MediaPlayerViewController *>(screen));
        // Waits until the held request has reached the server, so the dismissal really races an
        // outstanding answer.
        QTRY_COMPARE(server.count(u"/video/123/config"_s), 1);
        // It waits for its file.
        QVERIFY(screen->view()->findChild<platform::VideoPicture *>()->activityIndicator()->isVisible());

        screen->dismiss(true);
        QTRY_VERIFY(!screen);
        server.release(u"/video/123/config"_s);
        QVERIFY(waitUntilQuiet());
        QVERIFY(players.made.isEmpty());
        QVERIFY(console.lines().isEmpty());
        QVERIFY(!detail->presentedViewController());
    }
};

APP_TEST_MAIN(VideoPlaybackTest)
#include "tst_web_videoplayback.moc"
