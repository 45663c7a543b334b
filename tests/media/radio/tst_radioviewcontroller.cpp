/*
 * Tests the radio screen: how it reacts to stream player states, shows stream metadata and
 * artwork, publishes now-playing information and remote commands, and handles a bad stream
 * address. Most tests use a ScriptedRadioPlayer, whose signals the test emits by hand and whose
 * recorded calls it checks. One test uses a real RadioStreamPlayer against a paced station on a
 * fixture server. shownScreen() builds and shows a screen for an address, and init() resets the
 * shared now-playing record and the screen height before each test.
 */
#include "FixtureServer.h"
#include "IcyStation.h"
#include "LogCapture.h"
#include "ScriptedRadioPlayer.h"
#include "TestEnvironment.h"
#include "media/radio/RadioNowPlaying.h"
#include "media/radio/RadioViewController.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/RemoteCommandCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

using namespace Qt::StringLiterals;
using platform::RemoteCommand;

namespace {

const QUrl station(u"http://127.0.0.1:1/live.mp3"_s);

std::unique_ptr<RadioViewController> shownScreen(const QString &address = station.toString())
{
    // The screen is returned as a unique_ptr, so it is destroyed when the test ends and a second
    // screen in the same test is independent of the first.
    auto screen = std::make_unique<RadioViewController>();
    screen->params = QStringList{address};
    screen->view()->resize(390, 800);
    screen->view()->show();
    return screen;
}

} // namespace

class RadioViewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The now-playing record is shared across screens and has to be cleared, or a test would
        // see metadata left over from the one before.
        radioNowPlaying().reset();
        platform::ScreenMetrics::setNativePixelHeight(2532);
    }
    // Undoes setNativePixelHeight, including the height the metadata test sets per row.
    void cleanup() { platform::ScreenMetrics::reset(); }

    void stateCodesMoveTheSpinner_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("spinning");
        QTest::newRow("ready to play") << 1 << false;
        QTest::newRow("loading") << 2 << true;
        QTest::newRow("loading finished") << 3 << false;
        // Codes 0 and 4 leave the spinner as it was, and it spins from the moment the screen is
        // shown.
        QTest::newRow("no stream: unchanged") << 0 << true;
        QTest::newRow("failed: unchanged") << 4 << true;
    }
    void stateCodesMoveTheSpinner()
    {
        QFETCH(int, code);
        QFETCH(bool, spinning);
        ScriptedRadioPlayer radio;
        auto screen = shownScreen();
        QVERIFY(screen->loadingIndicator->isAnimating());
        // The int row value is cast straight to the player's State enum, so the rows follow the
        // enum's numeric values.
        Q_EMIT radio.stateChanged(platform::RadioStreamPlayer::State(code));
        QCOMPARE(screen->loadingIndicator->isAnimating(), spinning);
    }

    // A station that stalls mid-play: the spinner shows while the stream waits for its data, and
    // goes as it plays on.
    void theSpinnerShowsWhileTheStreamStalls()
    {
        FixtureServer server;
        // Paced faster than it plays, stalling 20 s into the tone, long after the player has opened it.
        constexpr int pieceBytes = 4096;
        FixtureServer::Reply stalling = icyStation("Artist - Track", 30, pieceBytes, 100);
        // 20 * 16000 / 4096 is 320000 / 4096, truncated by integer division to 78 pieces before
        // the server holds the stream.
        stalling.holdAfterChunk = 20 * 16000 / pieceBytes;
        server.route(u"/live"_s, stalling);
        platform::RadioStreamPlayer radio;
        platform::RadioStreamPlayer::setShared(&radio);
        // The scope guard removes the real player as the shared one even when a QTRY check returns
        // from the test early.
        const auto restore = qScopeGuard([] { platform::RadioStreamPlayer::setShared(nullptr); });
        auto screen = shownScreen(server.url(u"/live"_s).toString());
        const platform::ActivityIndicatorView *spinner = screen->loadingIndicator;
        QVERIFY(spinner->isVisible());
        // The spinner first goes away once playback starts, then comes back at the stall, and goes
        // again after the held stream is released.
        QTRY_VERIFY(!spinner->isVisible());
        QTRY_VERIFY(spinner->isVisible());
        server.release(u"/live"_s);
        QTRY_VERIFY(!spinner->isVisible());
        QVERIFY(radio.isPlaying());
    }

    void metadataFillsLabelsAndNowPlaying_data()
    {
        QTest::addColumn<std::optional<QString>>("artistName");
        QTest::addColumn<std::optional<QString>>("track");
        QTest::addColumn<double>("nativeHeight");
        QTest::addColumn<QString>("artistLabel");
        QTest::addColumn<QString>("title");
        const std::optional<QString> none;
        const QString live = platform::Strings::localized(u"radio_live"_s);
        QTest::newRow("both") << std::optional(u"Artist"_s) << std::optional(u"Track"_s) << 1334.0 << u"Artist"_s
                              << u"Track"_s;
        // With no track name the now-playing title falls back to the localized live string.
        QTest::newRow("no track: live") << std::optional(u"Artist"_s) << none << 1334.0 << u"Artist"_s << live;
        QTest::newRow("nothing") << none << none << 1334.0 << QString() << live;
        // At a native height of 1136 pixels the artist label stays empty, but now-playing still
        // carries the artist.
        QTest::newRow("1136 pixels: no artist line")
            << std::optional(u"Artist"_s) << std::optional(u"Track"_s) << 1136.0 << QString() << u"Track"_s;
    }
    void metadataFillsLabelsAndNowPlaying()
    {
        QFETCH(std::optional<QString>, artistName);
        QFETCH(std::optional<QString>, track);
        QFETCH(double, nativeHeight);
        QFETCH(QString, artistLabel);
        QFETCH(QString, title);
        platform::ScreenMetrics::setNativePixelHeight(nativeHeight);
        ScriptedRadioPlayer radio;
        auto screen = shownScreen();
        Q_EMIT radio.metadataChanged(artistName, track);

        QCOMPARE(screen->artist->text(), artistLabel);
        QCOMPARE(screen->trackName->text(), track.value_or(QString()));
        // The now-playing info must contain exactly these two keys; a missing artist becomes an
        // empty string.
        const QVariantMap expected{{u"title"_s, title}, {u"artist"_s, artistName.value_or(QString())}};
        QCOMPARE(platform::NowPlayingCenter::shared().nowPlayingInfo(), expected);
        QVERIFY(radioNowPlaying());
        QCOMPARE(radioNowPlaying()->track, track);
    }

    void artworkWithoutAddressShowsThePlaceholder()
    {
        ScriptedRadioPlayer radio;
        auto screen = shownScreen();
        // The image is cleared first, so finding the placeholder proves that the artwork change
        // set it.
        screen->realImageView->setImage({});
        Q_EMIT radio.metadataChanged(u"Artist"_s, u"Track"_s);
        Q_EMIT radio.artworkChanged(std::nullopt);
        QCOMPARE(screen->realImageView->image(), RadioViewController::packagedImage(u"album_placeholder"_s));
        // Artwork with no address replaces only the image and keeps the metadata text.
        QCOMPARE(radioNowPlaying()->artist, std::optional(u"Artist"_s)); // the texts stay
    }

    void appearingAgainOnThePlayingStreamRestores()
    {
        ScriptedRadioPlayer radio;
        auto first = shownScreen();
        // streamsSet records every stream the screen gives the player, so its size counts starts
        // and restarts.
        QCOMPARE(radio.streamsSet, QList<std::optional<QUrl>>{station});
        radio.setPlaying(true);
        Q_EMIT radio.metadataChanged(u"Artist"_s, u"Track"_s);
        first->view()->hide();

        // A second screen on a stream that is already playing takes the labels and the pause image
        // from the shared state and starts nothing.
        auto second = shownScreen();
        QCOMPARE(radio.streamsSet.size(), 1); // not restarted
        QVERIFY(!second->loadingIndicator->isAnimating());
        QCOMPARE(second->trackName->text(), u"Track"_s);
        QCOMPARE(second->artist->text(), u"Artist"_s);
        QCOMPARE(second->playButtonImage->image(), RadioViewController::packagedImage(u"pause"_s));

        // Paused: appearing starts the stream again.
        radio.setPlaying(false);
        second->view()->hide();
        second->view()->show();
        // Once the stream is paused, appearing again sets the stream a second time.
        QCOMPARE(radio.streamsSet.size(), 2);
    }

    void withoutAStreamAddressNothingPlays_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        // A non-http scheme is rejected like an empty address, and so is an http address with no
        // host.
        QTest::newRow("not http") << u"file:///etc/passwd"_s;
        QTest::newRow("no host") << u"http://"_s;
    }
    void withoutAStreamAddressNothingPlays()
    {
        QFETCH(QString, address);
        ScriptedRadioPlayer radio;
        LogCapture log;
        auto screen = shownScreen(address);
        // A bad address sets the stream to nullopt, and the spinner keeps spinning because nothing
        // loads.
        QCOMPARE(radio.streamsSet, QList<std::optional<QUrl>>{std::nullopt});
        QVERIFY(screen->loadingIndicator->isAnimating());
        QVERIFY(log.contains(u"Radio: the tab has no http or https stream address"_s));
    }

    void remoteCommandsFollowTheRate()
    {
        ScriptedRadioPlayer radio;
        auto screen = shownScreen();
        platform::RemoteCommandCenter &center = platform::RemoteCommandCenter::shared();
        radio.setPlaying(true);
        // Play fails while the player is playing and pause fails while it is paused; each command
        // succeeds only when it changes the state.
        QCOMPARE(center.playCommand().perform(), RemoteCommand::Status::Failed);
        QCOMPARE(center.pauseCommand().perform(), RemoteCommand::Status::Success);
        QCOMPARE(radio.pauseCalls, 1);
        QCOMPARE(screen->playButtonImage->image(), RadioViewController::packagedImage(u"play"_s));
        QCOMPARE(center.pauseCommand().perform(), RemoteCommand::Status::Failed);
        QCOMPARE(center.playCommand().perform(), RemoteCommand::Status::Success);
        QCOMPARE(radio.playCalls, 1);
    }

    void threeAppearancesLeaveOneTargetPair()
    {
        ScriptedRadioPlayer radio;
        auto screen = shownScreen();
        screen->view()->hide();
        screen->view()->show();
        auto other = shownScreen();
        radio.setPlaying(false);
        // Three appearances across two screens still give a single play call per command, so a new
        // appearance must not add a second handler.
        QCOMPARE(platform::RemoteCommandCenter::shared().playCommand().perform(), RemoteCommand::Status::Success);
        QCOMPARE(radio.playCalls, 1);
    }

    void theButtonTogglesPlayback()
    {
        ScriptedRadioPlayer radio;
        auto screen = shownScreen();
        radio.setPlaying(true);
        // A click while playing pauses and shows the play image; a second click plays and shows
        // the pause image.
        QTest::mouseClick(screen->playButton, Qt::LeftButton);
        QCOMPARE(radio.pauseCalls, 1);
        QCOMPARE(screen->playButtonImage->image(), RadioViewController::packagedImage(u"play"_s));
        QTest::mouseClick(screen->playButton, Qt::LeftButton);
        QCOMPARE(radio.playCalls, 1);
        QCOMPARE(screen->playButtonImage->image(), RadioViewController::packagedImage(u"pause"_s));
    }
};

APP_TEST_MAIN(RadioViewControllerTest)
#include "tst_radioviewcontroller.moc"
