/*
 * Tests that a player's state and commands appear on a private D-Bus session bus according to the
 * MPRIS interfaces, and that calls coming back over the bus reach the app's commands. initTestCase
 * starts its own dbus-daemon and opens two named connections to it: one to publish from and one to
 * act as a bus client. Before each test, init resets the shared NowPlayingCenter and
 * RemoteCommandCenter, attaches counting targets to play and pause, and publishes a fresh
 * MprisPublisher; cleanup destroys it again. Tests change the centre or the commands, then read
 * the result from the client side through Properties.GetAll, raw method calls or caught
 * PropertiesChanged signals.
 */
#include "TestEnvironment.h"
#include "platform/av/MprisPublisher.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/RemoteCommandCenter.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QProcess>

using namespace Qt::StringLiterals;
using platform::MprisPublisher;
using platform::NowPlayingCenter;
using platform::RemoteCommand;

namespace {

// The Properties interface serves both the GetAll calls and the PropertiesChanged subscription.
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;
const QString kPlayer = MprisPublisher::playerInterface;
const QString kAppName = u"content app"_s;

QVariantMap mapOf(const QVariant &value)
{
    // A dictionary read from the bus can arrive as a QDBusArgument wrapping the a{sv} data, which
    // needs qdbus_cast. A value that already holds a map converts directly. Both GetAll replies
    // and the nested Metadata map pass through here.
    return value.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(value.value<QDBusArgument>()) : value.toMap();
}

} // namespace

// Collects the PropertiesChanged signals that reach a client.
class PropertiesChangedListener : public QObject
{
    Q_OBJECT

public:
    // Holds one changed-property map per signal, in arrival order, so a test can index the first,
    // second and third change.
    QList<QVariantMap> changes;

public Q_SLOTS:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // Signals for other interfaces are dropped, so the count reflects player changes only.
        if (interface == kPlayer)
            changes.append(changed);
    }
};

// A private session bus for the test: the machine's own bus, if any, stays untouched.
class MprisPublisherTest : public QObject
{
    Q_OBJECT

    QProcess busDaemon;
    // Stays empty if the daemon never printed an address; the named connections then stay
    // unconnected and init skips every test.
    QString busAddress;
    NowPlayingCenter nowPlaying;
    platform::RemoteCommandCenter commands;
    // Created in init and reset in cleanup, so each test sees a freshly registered service.
    std::unique_ptr<MprisPublisher> publisher;
    // Raised by the play and pause targets attached in init; methodsReachTheCommands checks which
    // of them a bus method reached.
    int plays = 0;
    int pauses = 0;

    // Each call looks up, by name, the connection opened in initTestCase.
    static QDBusConnection serviceSide() { return QDBusConnection(u"mpris-service"_s); }
    static QDBusConnection clientSide() { return QDBusConnection(u"mpris-client"_s); }

    // A method call from the client, answered once the player has handled it.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(publisher->serviceName(), MprisPublisher::objectPath,
                                                              interface, method);
        message.setArguments(arguments);
        const QDBusPendingCall pending = clientSide().asyncCall(message);
        // The publisher lives in this process, so its answer needs the event loop to run;
        // waitUntil runs it while polling. If the wait gives up, an empty message comes back, and
        // its type is not ReplyMessage, so checks fail instead of hanging.
        return waitUntil([&] { return pending.isFinished(); }) ? pending.reply() : QDBusMessage();
    }
    QVariantMap properties(const QString &interface)
    {
        const QDBusMessage reply = call(kProperties, u"GetAll"_s, {interface});
        // An error reply carries no arguments; the empty map then makes every property lookup
        // yield an invalid QVariant.
        return reply.arguments().isEmpty() ? QVariantMap() : mapOf(reply.arguments().first());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // --print-address=1 writes the bus address to standard output, which is read as the first
        // line below. --nofork keeps the daemon as this child process, so terminate stops it.
        busDaemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        if (!busDaemon.waitForStarted() || !busDaemon.waitForReadyRead())
            return;
        busAddress = QString::fromUtf8(busDaemon.readLine()).trimmed();
        // Two separate connections mean calls and signals really pass through the daemon between
        // two bus clients.
        QDBusConnection::connectToBus(busAddress, u"mpris-service"_s);
        QDBusConnection::connectToBus(busAddress, u"mpris-client"_s);
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(u"mpris-service"_s);
        QDBusConnection::disconnectFromBus(u"mpris-client"_s);
        busDaemon.terminate();
        busDaemon.waitForFinished();
    }

    void init()
    {
        if (!serviceSide().isConnected() || !clientSide().isConnected())
            QSKIP("No private session bus: dbus-daemon did not start");
        // nowPlaying and commands outlive each test, so their state is put back to nothing playing
        // and both commands enabled.
        nowPlaying.setNowPlayingInfo({});
        nowPlaying.setPlaying(false);
        plays = pauses = 0;
        for (RemoteCommand *command : {&commands.playCommand(), &commands.pauseCommand()})
            command->setEnabled(true);
        // Each target returns Success, so the publisher can reply normally, and its counter shows
        // which command a bus method reached.
        commands.playCommand().addTarget(this, [this]() {
            ++plays;
            return RemoteCommand::Status::Success;
        });
        commands.pauseCommand().addTarget(this, [this]() {
            ++pauses;
            return RemoteCommand::Status::Success;
        });
        commands.routeTo(this);
        // Returns null when it cannot publish; nothingIsPublishedWithoutABus relies on this.
        publisher = MprisPublisher::publish(serviceSide(), nowPlaying, commands, kAppName);
        QVERIFY(publisher);
    }

    void cleanup() { publisher.reset(); }

    void publishesUnderTheAppsNameOrAnInstanceName()
    {
        // The space in the app name becomes an underscore in the well-known name.
        QCOMPARE(publisher->serviceName(), u"org.mpris.MediaPlayer2.content_app"_s);
        QVERIFY(clientSide().interface()->isServiceRegistered(publisher->serviceName()));
        QCOMPARE(properties(u"org.mpris.MediaPlayer2"_s).value(u"CanQuit"_s), QVariant(false));

        // Another running copy of the app keeps its own name.
        const QString otherCopy = u"mpris-other-copy"_s;
        {
            // A second connection asks for the same name while the first still holds it. The
            // publisher then falls back to ".instance" plus the process id, which is this same
            // process's id.
            auto second = MprisPublisher::publish(QDBusConnection::connectToBus(busAddress, otherCopy), nowPlaying,
                                                  commands, kAppName);
            QVERIFY(second);
            QCOMPARE(second->serviceName(), u"org.mpris.MediaPlayer2.content_app.instance"_s
                                                + QString::number(QCoreApplication::applicationPid()));
        }
        // The second publisher is destroyed at the end of the block, before its connection is
        // dropped.
        QDBusConnection::disconnectFromBus(otherCopy);
    }

    void identifiesTheAppAndItsDesktopEntry()
    {
        // Identity and DesktopEntry follow these application settings even though they change
        // after publishing.
        QGuiApplication::setApplicationDisplayName(u"Harbour News"_s);
        QGuiApplication::setDesktopFileName(u"org.example.HarbourNews"_s);
        const QVariantMap root = properties(u"org.mpris.MediaPlayer2"_s);
        QCOMPARE(root.value(u"Identity"_s).toString(), u"Harbour News"_s);
        QCOMPARE(root.value(u"DesktopEntry"_s).toString(), u"org.example.HarbourNews"_s);
    }

    void nothingIsPublishedWithoutABus()
    {
        const QString name = u"mpris-no-bus"_s;
        // The socket path does not exist, so this connection never connects.
        const QDBusConnection none = QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, name);
        QVERIFY(!MprisPublisher::publish(none, nowPlaying, commands, kAppName));
        QDBusConnection::disconnectFromBus(name);
    }

    void playbackStatusFollowsTheCentre_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("status");
        // Status comes from both inputs: no entries and not playing gives Stopped, entries but not
        // playing gives Paused, entries and playing gives Playing.
        QTest::newRow("nothing") << false << false << u"Stopped"_s;
        QTest::newRow("paused track") << true << false << u"Paused"_s;
        QTest::newRow("playing track") << true << true << u"Playing"_s;
    }
    void playbackStatusFollowsTheCentre()
    {
        QFETCH(bool, withEntries);
        QFETCH(bool, playing);
        QFETCH(QString, status);
        if (withEntries)
            nowPlaying.setNowPlayingInfo({{NowPlayingCenter::titleKey, u"Morning Set"_s}});
        nowPlaying.setPlaying(playing);
        QCOMPARE(properties(kPlayer).value(u"PlaybackStatus"_s).toString(), status);
    }

    void metadataAndCommandsShowOnTheBus()
    {
        nowPlaying.setNowPlayingInfo(
            {{NowPlayingCenter::titleKey, u"Morning Set"_s}, {NowPlayingCenter::artistKey, u"dj_sunrise"_s}});
        commands.pauseCommand().setEnabled(false);
        QVariantMap player = properties(kPlayer);
        QVariantMap metadata = mapOf(player.value(u"Metadata"_s));
        QCOMPARE(metadata.value(u"xesam:title"_s).toString(), u"Morning Set"_s);
        // MPRIS carries xesam:artist as a list of strings, even for a single artist.
        QCOMPARE(metadata.value(u"xesam:artist"_s).toStringList(), QStringList{u"dj_sunrise"_s});
        // The track id is a D-Bus object path; it is kept to show that new entries get a different
        // id.
        const QString firstTrack = metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>().path();
        QVERIFY(firstTrack.startsWith("/content_app/track/"_L1));
        QCOMPARE(player.value(u"CanPlay"_s), QVariant(true));
        QCOMPARE(player.value(u"CanPause"_s), QVariant(false));
        QCOMPARE(player.value(u"CanGoNext"_s), QVariant(false));

        // New entries replace the old ones as a whole: a new track without an artist.
        nowPlaying.setNowPlayingInfo({{NowPlayingCenter::titleKey, u"Now playing"_s}});
        metadata = mapOf(properties(kPlayer).value(u"Metadata"_s));
        QCOMPARE(metadata.value(u"xesam:title"_s).toString(), u"Now playing"_s);
        QVERIFY(!metadata.contains(u"xesam:artist"_s));
        QVERIFY(metadata.value(u"mpris:trackid"_s).value<QDBusObjectPath>().path() != firstTrack);
    }

    void changesAreAnnounced()
    {
        PropertiesChangedListener listener;
        QVERIFY(clientSide().connect(publisher->serviceName(), MprisPublisher::objectPath, kProperties,
                                     u"PropertiesChanged"_s, &listener,
                                     SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        // A round trip after subscribing: the bus has the subscription before anything changes.
        properties(kPlayer);

        nowPlaying.setNowPlayingInfo({{NowPlayingCenter::titleKey, u"Morning Set"_s}});
        QTRY_COMPARE(listener.changes.size(), 1);
        // QVariantMap keys come back sorted, so this order is alphabetical, not the order in which
        // the properties were sent.
        QCOMPARE(QStringList(listener.changes[0].keys()), (QStringList{u"Metadata"_s, u"PlaybackStatus"_s}));
        QCOMPARE(mapOf(listener.changes[0].value(u"Metadata"_s)).value(u"xesam:title"_s).toString(), u"Morning Set"_s);
        // Entries now exist but playback has not started, so the status moves from Stopped to
        // Paused in the same signal as the metadata.
        QCOMPARE(listener.changes[0].value(u"PlaybackStatus"_s).toString(), u"Paused"_s);

        nowPlaying.setPlaying(true);
        QTRY_COMPARE(listener.changes.size(), 2);
        const QVariantMap playing{{u"PlaybackStatus"_s, u"Playing"_s}};
        // Only the changed property is sent: starting playback announces PlaybackStatus alone.
        QCOMPARE(listener.changes[1], playing);

        commands.playCommand().setEnabled(false);
        QTRY_COMPARE(listener.changes.size(), 3);
        const QVariantMap cannotPlay{{u"CanPlay"_s, false}};
        // Disabling the play command is announced as CanPlay turning false.
        QCOMPARE(listener.changes[2], cannotPlay);
    }

    void methodsReachTheCommands_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("expectedPlays");
        QTest::addColumn<int>("expectedPauses");
        QTest::newRow("Play") << u"Play"_s << false << 1 << 0;
        QTest::newRow("Pause") << u"Pause"_s << true << 0 << 1;
        // PlayPause picks a command by the centre's current state: play when paused, pause when
        // playing. Stop reaches the pause command.
        QTest::newRow("PlayPause while paused") << u"PlayPause"_s << false << 1 << 0;
        QTest::newRow("PlayPause while playing") << u"PlayPause"_s << true << 0 << 1;
        QTest::newRow("Stop") << u"Stop"_s << true << 0 << 1;
    }
    void methodsReachTheCommands()
    {
        QFETCH(QString, method);
        QFETCH(bool, playing);
        QFETCH(int, expectedPlays);
        QFETCH(int, expectedPauses);
        nowPlaying.setPlaying(playing);
        // A timed-out call returns an empty message, which fails this comparison.
        QCOMPARE(call(kPlayer, method).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(plays, expectedPlays);
        QCOMPARE(pauses, expectedPauses);
    }
};

APP_TEST_MAIN(MprisPublisherTest)
#include "tst_mprispublisher.moc"
