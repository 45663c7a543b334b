/*
 * Tests that the player screen publishes the current track and playback state on the D-Bus session
 * bus through MPRIS, and answers play and pause calls from there. A separate named bus connection
 * acts as a desktop's media controls, reading properties with GetAll, calling player methods and
 * listening for PropertiesChanged. initTestCase sets up two tracks and opens one player screen
 * that all tests share, so the tests depend on running in their declared order: the first track
 * plays, then it ends and the second one is announced, then play and pause are sent to the second.
 */
#include "ScriptedMediaPlayer.h"
#include "TestEnvironment.h"
#include "media/audio/AudioPlayerState.h"
#include "media/audio/PlayerViewController.h"
#include "platform/av/MprisPublisher.h"
#include "platform/av/PlaybackSession.h"
#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>

using namespace Qt::StringLiterals;
using platform::MprisPublisher;

namespace {

const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
const QString kPlayer = MprisPublisher::playerInterface;

QVariantMap mapOf(const QVariant &value)
{
    // Bus properties can arrive as a QDBusArgument that still has to be demarshalled into a map;
    // any other variant is converted directly.
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value.value<QDBusArgument>())
                                             : value.toMap();
}

AudioPlayerState &state()
{
    return AudioPlayerState::shared();
}

} // namespace

// What a desktop's media controls see of the app on the session bus.
class MetadataListener : public QObject
{
    Q_OBJECT

public:
    QStringList titles;

public Q_SLOTS:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // Only changes on the MPRIS player interface that include Metadata are recorded, one title
        // for each change.
        if (interface == kPlayer && changed.contains(u"Metadata"_s))
            titles.append(mapOf(changed.value(u"Metadata"_s)).value(u"xesam:title"_s).toString());
    }
};

// Run under dbus-run-session: the player screen publishes the app on that session bus.
class DbusNowPlayingTest : public QObject
{
    Q_OBJECT

    ScriptedMediaPlayers players;
    std::unique_ptr<platform::NavigationController> stack;
    QString service;

    // A named connection separate from the app's own session connection, so calls and signals
    // travel over the bus the way they would from another process.
    static QDBusConnection client() { return QDBusConnection(u"media-controls"_s); }

    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, MprisPublisher::objectPath, interface, method);
        message.setArguments(arguments);
        // The call is asynchronous and waited for with qWaitFor, which keeps processing events, so
        // the publisher in this same process can answer. On timeout an empty message is returned,
        // and player() then yields an empty map.
        const QDBusPendingCall pending = client().asyncCall(message);
        return QTest::qWaitFor([&] { return pending.isFinished(); }) ? pending.reply() : QDBusMessage();
    }
    QVariantMap player() { return mapOf(call(kProperties, u"GetAll"_s, {kPlayer}).arguments().value(0)); }
    QVariantMap metadata() { return mapOf(player().value(u"Metadata"_s)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run under dbus-run-session");
        QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"media-controls"_s).isConnected());
        auto song = [](const QString &title, const QString &artist) {
            auto track = std::make_shared<SoundCloudSong>();
            track->title = title;
            track->userName = artist;
            track->stream_url = u"https://api.soundcloud.test/tracks/1/stream"_s;
            return track;
        };
        state().setTrackList(AudioPlayerState::Tracks{song(u"Harbour Bells"_s, u"Saltmere Radio"_s),
                                                      song(u"Gull Chorus"_s, u"Mara Quinn"_s)});
        state().setCurrentTrackIndex(0);
        auto *screen = new PlayerViewController;
        // indexChanged set to true makes the screen start the current track when it appears, which
        // creates the first scripted media player.
        screen->indexChanged = true;
        stack = std::make_unique<platform::NavigationController>(screen);
        stack->view()->show();
        MprisPublisher *publisher = platform::PlaybackSession::shared().publisher();
        QVERIFY(publisher);
        service = publisher->serviceName();
        // The service name is read from the publisher and checked through the client connection,
        // so the tests address the name that was actually registered.
        QVERIFY(client().interface()->isServiceRegistered(service));
    }

    void cleanupTestCase()
    {
        stack.reset();
        // Only the client's named connection is closed here; the app's own session connection is
        // left as it is.
        QDBusConnection::disconnectFromBus(u"media-controls"_s);
    }

    void theStartedTrackIsOnTheBus()
    {
        QCOMPARE(metadata().value(u"xesam:title"_s).toString(), u"Harbour Bells"_s);
        QCOMPARE(metadata().value(u"xesam:artist"_s).toStringList(), QStringList{u"Saltmere Radio"_s});
        QCOMPARE(player().value(u"PlaybackStatus"_s).toString(), u"Playing"_s);
        QCOMPARE(player().value(u"CanPlay"_s), QVariant(true));
        QCOMPARE(player().value(u"CanPause"_s), QVariant(true));
    }

    void theNextTrackIsAnnounced()
    {
        MetadataListener listener;
        QVERIFY(client().connect(service, MprisPublisher::objectPath, kProperties, u"PropertiesChanged"_s, &listener,
                                 SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        player(); // a round trip: the bus has the subscription before the track changes
        // Ending the first track moves playback to the second, which should send one Metadata
        // change.
        Q_EMIT players.last()->playedToEnd();
        QTRY_COMPARE(listener.titles, QStringList{u"Gull Chorus"_s});
        QCOMPARE(metadata().value(u"xesam:artist"_s).toStringList(), QStringList{u"Mara Quinn"_s});
    }

    void playAndPauseReachThePlayer()
    {
        call(kPlayer, u"Pause"_s);
        // The rate is the observable effect of the call: 0 when paused and 1 when playing.
        QCOMPARE(players.last()->rate(), 0.0f);
        QCOMPARE(player().value(u"PlaybackStatus"_s).toString(), u"Paused"_s);
        call(kPlayer, u"Play"_s);
        QCOMPARE(players.last()->rate(), 1.0f);
        call(kPlayer, u"PlayPause"_s);
        QCOMPARE(players.last()->rate(), 0.0f);
        // Two media players in all, one for each track played, and play or pause calls do not make
        // another.
        QCOMPARE(players.made.size(), 2);
    }
};

APP_TEST_MAIN(DbusNowPlayingTest)
#include "tst_dbus_nowplaying.moc"
