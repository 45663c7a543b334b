/*
 * Runs the app's MPRIS publishing on a session bus and inspects it through a second named
 * connection, "media-controls", which plays the part of the desktop's media controls. The test
 * functions are steps run in declaration order that share state. That state is the scripted radio,
 * the scripted track players, the screens, and the service name read from the publisher in the
 * first step. call() sends each method call asynchronously and waits for the reply, so the event
 * loop keeps running and the in-process publisher can answer. seen() reduces GetAll's answer to
 * what a panel would display.
 */
#include "ScriptedMediaPlayer.h"
#include "ScriptedRadioPlayer.h"
#include "TestEnvironment.h"
#include "media/audio/AudioPlayerState.h"
#include "media/audio/PlayerViewController.h"
#include "media/radio/RadioViewController.h"
#include "platform/av/MprisPublisher.h"
#include "platform/av/PlaybackSession.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::MprisPublisher;

namespace {

const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
const QString kPlayer = MprisPublisher::playerInterface;

// A dictionary can arrive as a QDBusArgument, when demarshalled from a reply or signal, or as a
// map already. Both forms yield a QVariantMap.
QVariantMap mapOf(const QVariant &value)
{
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value.value<QDBusArgument>()) : value.toMap();
}

AudioPlayerState &audio()
{
    return AudioPlayerState::shared();
}

} // namespace

// The titles a desktop's media controls are told of on the session bus.
class MetadataListener : public QObject
{
    Q_OBJECT

public:
    // Titles in the order they were announced.
    QStringList titles;

public Q_SLOTS:
    // Counts only PropertiesChanged on the player interface when it carries Metadata. A change to
    // PlaybackStatus alone is skipped, and the invalidated list is ignored.
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == kPlayer && changed.contains(u"Metadata"_s))
            titles.append(mapOf(changed.value(u"Metadata"_s)).value(u"xesam:title"_s).toString());
    }
};

// Run under dbus-run-session: the radio and a track, one after the other, as the desktop's media
// controls see them. The steps build on each other, in order.
class DbusPlaybackSessionTest : public QObject
{
    Q_OBJECT

    ScriptedMediaPlayers tracks;
    ScriptedRadioPlayer radio;
    std::unique_ptr<RadioViewController> radioScreen;
    std::unique_ptr<platform::NavigationController> playerStack;
    PlayerViewController *playerScreen = nullptr;
    // Bus name found in the first step and used by every later call.
    QString service;

    // Looks up the connection opened by name in initTestCase; it does not open a new one.
    static QDBusConnection client() { return QDBusConnection(u"media-controls"_s); }

    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, MprisPublisher::objectPath, interface, method);
        message.setArguments(arguments);
        const QDBusPendingCall pending = client().asyncCall(message);
        // On timeout it returns an empty QDBusMessage, whose type is not ReplyMessage, so
        // command's comparison fails.
        return waitUntil([&] { return pending.isFinished(); }) ? pending.reply() : QDBusMessage();
    }
    void command(const QString &method) { QCOMPARE(call(kPlayer, method).type(), QDBusMessage::ReplyMessage); }
    // GetAll answers with a single dictionary argument.
    QVariantMap player() { return mapOf(call(kProperties, u"GetAll"_s, {kPlayer}).arguments().value(0)); }
    // What a panel shows: the state, then the title and the artists.
    QStringList seen()
    {
        const QVariantMap properties = player();
        const QVariantMap metadata = mapOf(properties.value(u"Metadata"_s));
        QStringList shown{properties.value(u"PlaybackStatus"_s).toString()};
        if (metadata.contains(u"xesam:title"_s))
            shown << metadata.value(u"xesam:title"_s).toString();
        // Example: the list ["Playing", "Harbour Hour", "Saltmere Radio"]. Without a title key,
        // the state is followed directly by the artists.
        return shown + metadata.value(u"xesam:artist"_s).toStringList();
    }

    void showRadioScreen()
    {
        // Each call builds a new screen and destroys any earlier one.
        radioScreen = std::make_unique<RadioViewController>();
        radioScreen->params = QStringList{u"http://127.0.0.1:1/harbour-hour.mp3"_s};
        radioScreen->view()->resize(390, 800);
        radioScreen->view()->show();
    }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
        // Opens the named connection that client() returns in every step.
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"media-controls"_s).isConnected());
        auto song = [](const QString &title, const QString &artist) {
            auto track = std::make_shared<SoundCloudSong>();
            track->title = title;
            track->userName = artist;
            track->stream_url = u"https://api.soundcloud.test/tracks/1/stream"_s;
            return track;
        };
        // Two tracks: index 0, "Gull Chorus", and index 1, "Harbour Bells", which the last step
        // expects to follow.
        audio().setTrackList(AudioPlayerState::Tracks{song(u"Gull Chorus"_s, u"Mara Quinn"_s),
                                                      song(u"Harbour Bells"_s, u"Saltmere Radio"_s)});
    }

    void cleanupTestCase()
    {
        radioScreen.reset();
        playerStack.reset();
        QDBusConnection::disconnectFromBus(u"media-controls"_s);
    }

    void aRadioOnlyRunIsOnTheBus()
    {
        // No publisher exists until a player screen is shown. Showing the radio screen creates it.
        QVERIFY(!platform::PlaybackSession::shared().publisher());
        showRadioScreen();
        MprisPublisher *publisher = platform::PlaybackSession::shared().publisher();
        QVERIFY(publisher);
        service = publisher->serviceName();
        QVERIFY(client().interface()->isServiceRegistered(service));

        radio.setPlaying(true); // the stream starts
        // Before the stream sends metadata, the title is the localized live text and the artist is
        // one empty string.
        QCOMPARE(seen(), (QStringList{u"Playing"_s, platform::Strings::localized(u"radio_live"_s), QString()}));
        Q_EMIT radio.metadataChanged(u"Saltmere Radio"_s, u"Harbour Hour"_s);
        QCOMPARE(seen(), (QStringList{u"Playing"_s, u"Harbour Hour"_s, u"Saltmere Radio"_s}));
        // A radio-only run creates no audio player.
        QVERIFY(!audio().audioPlayer());
        QCOMPARE(player().value(u"CanPlay"_s), QVariant(true));
        QCOMPARE(player().value(u"CanPause"_s), QVariant(true));
    }

    void closingTheRadioScreenKeepsItOnTheBus()
    {
        // Destroying the screen leaves the publisher on the bus, still reflecting the radio.
        radioScreen.reset();
        Q_EMIT radio.metadataChanged(u"Saltmere Radio"_s, u"Evening Tide"_s);
        QCOMPARE(seen(), (QStringList{u"Playing"_s, u"Evening Tide"_s, u"Saltmere Radio"_s}));
        command(u"Pause"_s);
        // Pause over the bus reaches the scripted radio exactly once.
        QCOMPARE(radio.pauseCalls, 1);
        QCOMPARE(seen(), (QStringList{u"Paused"_s, u"Evening Tide"_s, u"Saltmere Radio"_s}));
    }

    void switchingBetweenRadioAndTrackMovesTheBus()
    {
        audio().setCurrentTrackIndex(0);
        playerScreen = new PlayerViewController;
        playerScreen->indexChanged = true;
        playerStack = std::make_unique<platform::NavigationController>(playerScreen);
        playerStack->view()->resize(390, 844);
        playerStack->view()->show();
        // Showing the player screen starts track 0, and the bus now reports it in place of the
        // radio.
        QCOMPARE(seen(), (QStringList{u"Playing"_s, u"Gull Chorus"_s, u"Mara Quinn"_s}));
        click(playerScreen->pauseButton());
        QCOMPARE(seen(), (QStringList{u"Paused"_s, u"Gull Chorus"_s, u"Mara Quinn"_s}));

        // Back to the radio tab: its paused stream starts again.
        playerStack->view()->hide();
        showRadioScreen();
        radio.setPlaying(true);
        // The radio's last metadata, "Evening Tide", is kept across the switch.
        QCOMPARE(seen(), (QStringList{u"Playing"_s, u"Evening Tide"_s, u"Saltmere Radio"_s}));
        click(radioScreen->playButton);
        // A click while the radio plays leaves it paused.
        QCOMPARE(seen(), (QStringList{u"Paused"_s, u"Evening Tide"_s, u"Saltmere Radio"_s}));

        // And to the track again, resumed on its screen.
        radioScreen->view()->hide();
        playerStack->view()->show();
        click(playerScreen->playButton());
        QCOMPARE(seen(), (QStringList{u"Playing"_s, u"Gull Chorus"_s, u"Mara Quinn"_s}));
    }

    void oneCommandReachesTheCurrentPlayerOnly()
    {
        // The only track player made in the run, as the step's last check confirms.
        ScriptedMediaPlayer *track = tracks.last();
        command(u"Pause"_s);
        // Rate 0 means paused and rate 1 means playing.
        QCOMPARE(track->rate(), 0.0f);
        const int radioPlays = radio.playCalls;
        command(u"Play"_s);
        QCOMPARE(track->rate(), 1.0f);
        // Play went to the track alone; the radio's play count is unchanged.
        QCOMPARE(radio.playCalls, radioPlays);
        QVERIFY(!radio.isPlaying());

        // The radio resumed on its screen takes the commands; the track plays on.
        playerStack->view()->hide();
        radioScreen->view()->show();
        click(radioScreen->playButton);
        // The radio is current again after its click, so PlayPause toggles the radio and not the
        // track.
        command(u"PlayPause"_s);
        QVERIFY(!radio.isPlaying());
        QCOMPARE(track->rate(), 1.0f);
        QCOMPARE(seen(), (QStringList{u"Paused"_s, u"Evening Tide"_s, u"Saltmere Radio"_s}));
        // Every switch reused the same track player.
        QCOMPARE(tracks.made.size(), 1);
    }

    void theNextTrackStartsAndIsAnnounced()
    {
        MetadataListener listener;
        // An old-style connect, so the slot signature string must match the slot's parameter types
        // exactly.
        QVERIFY(client().connect(service, MprisPublisher::objectPath, kProperties, u"PropertiesChanged"_s, &listener,
                                 SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        player(); // a round trip: the bus has the subscription before the track changes
        // Track 0 reaching its end moves playback to track 1.
        Q_EMIT tracks.last()->playedToEnd();
        QTRY_COMPARE(listener.titles, QStringList{u"Harbour Bells"_s});
        QCOMPARE(seen(), (QStringList{u"Playing"_s, u"Harbour Bells"_s, u"Saltmere Radio"_s}));
        command(u"Pause"_s);
        // Pause now goes to the new track, which is current, and the radio stays stopped.
        QCOMPARE(tracks.last()->rate(), 0.0f);
        QVERIFY(!radio.isPlaying());
    }
};

APP_TEST_MAIN(DbusPlaybackSessionTest)
#include "tst_dbus_playbacksession.moc"
