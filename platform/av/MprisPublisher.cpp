/*
 * Exposes the now-playing centre and the play and pause commands on a D-Bus connection. publish
 * checks the connection, builds the publisher with a cleaned-up name element, and registers first
 * the object path and then a service name, returning nothing if any step fails. The constructor
 * attaches the root and player adaptors, which read properties and forward commands back through
 * this object. Changes in the centre or in either command's enabled state lead to announceChanges,
 * which compares a fresh property snapshot with the last one and signals only the differences,
 * once a name is held.
 */
#include "platform/av/MprisPublisher.h"

#include "platform/av/MprisPlayerAdaptor.h"
#include "platform/av/MprisRootAdaptor.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/RemoteCommandCenter.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A bus name element holds letters, digits and "_" and does not begin with a digit.
QString busNameElement(const QString &appName)
{
    QString element = appName;
    // Every character outside the allowed set becomes "_", so "My App-2" gives "My_App_2"; an
    // empty name, or one that starts with a digit, gets a leading "_", so "2go" becomes "_2go".
    element.replace(QRegularExpression(u"[^A-Za-z0-9_]"_s), u"_"_s);
    if (element.isEmpty() || element.front().isDigit())
        element.prepend(u'_');
    return element;
}

} // namespace

std::unique_ptr<MprisPublisher> MprisPublisher::publish(const QDBusConnection &connection, NowPlayingCenter &nowPlaying,
                                                        RemoteCommandCenter &commands, const QString &appName)
{
    if (!connection.isConnected())
        return nullptr;
    std::unique_ptr<MprisPublisher> publisher(
        new MprisPublisher(connection, nowPlaying, commands, busNameElement(appName)));
    if (!publisher->registerOnBus())
        return nullptr;
    return publisher;
}

MprisPublisher::MprisPublisher(const QDBusConnection &connection, NowPlayingCenter &nowPlaying,
                               RemoteCommandCenter &commands, const QString &busNameElement)
    : m_connection(connection)
    , m_nowPlaying(nowPlaying)
    , m_commands(commands)
    , m_busNameElement(busNameElement)
{
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    // The counter grows before the announcement, so the metadata built there already carries the
    // new track id and controls take any new set of entries as another track.
    connect(&nowPlaying, &NowPlayingCenter::nowPlayingInfoChanged, this, [this]() {
        ++m_trackNumber;
        announceChanges();
    });
    connect(&nowPlaying, &NowPlayingCenter::playingChanged, this, &MprisPublisher::announceChanges);
    connect(&commands.playCommand(), &RemoteCommand::enabledChanged, this, &MprisPublisher::announceChanges);
    connect(&commands.pauseCommand(), &RemoteCommand::enabledChanged, this, &MprisPublisher::announceChanges);
    // Seeding the snapshot here means the first announcement reports only what differs from the
    // state at construction.
    m_announced = playerProperties();
}

MprisPublisher::~MprisPublisher()
{
    // An empty service name means registration failed or never finished, and on failure
    // registerOnBus has already released the object path.
    if (m_serviceName.isEmpty())
        return;
    m_connection.unregisterService(m_serviceName);
    m_connection.unregisterObject(objectPath);
}

bool MprisPublisher::registerOnBus()
{
    if (!m_connection.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    const QString name = "org.mpris.MediaPlayer2."_L1 + m_busNameElement;
    // The plain name is tried first; only if another process holds it is the pid-suffixed form
    // tried, e.g. ending in ".instance4242".
    for (const QString &candidate :
         {name, name + ".instance"_L1 + QString::number(QCoreApplication::applicationPid())}) {
        if (m_connection.registerService(candidate)) {
            m_serviceName = candidate;
            return true;
        }
    }
    // Releasing the object path means a failed publish leaves nothing registered on the bus.
    m_connection.unregisterObject(objectPath);
    return false;
}

QString MprisPublisher::identity() const
{
    return QGuiApplication::applicationDisplayName();
}

QString MprisPublisher::desktopEntry() const
{
    return QGuiApplication::desktopFileName();
}

QString MprisPublisher::playbackStatus() const
{
    if (m_nowPlaying.isPlaying())
        return u"Playing"_s;
    // Entries with no playback read as paused; no entries at all read as stopped.
    return m_nowPlaying.nowPlayingInfo().isEmpty() ? u"Stopped"_s : u"Paused"_s;
}

QVariantMap MprisPublisher::metadata() const
{
    const QVariantMap info = m_nowPlaying.nowPlayingInfo();
    // With no entries the metadata is empty, without even a track id.
    if (info.isEmpty())
        return {};
    // Each new set of entries is a new track; paths under /org/mpris are reserved for the standard.
    QVariantMap metadata{
        {u"mpris:trackid"_s, QVariant::fromValue(QDBusObjectPath("/"_L1 + m_busNameElement + "/track/"_L1
                                                                 + QString::number(m_trackNumber)))}};
    if (const auto title = info.value(NowPlayingCenter::titleKey); title.isValid())
        metadata.insert(u"xesam:title"_s, title.toString());
    if (const auto artist = info.value(NowPlayingCenter::artistKey); artist.isValid())
        metadata.insert(u"xesam:artist"_s, QStringList{artist.toString()});
    return metadata;
}

bool MprisPublisher::canPlay() const
{
    return m_commands.playCommand().isEnabled();
}

bool MprisPublisher::canPause() const
{
    return m_commands.pauseCommand().isEnabled();
}

void MprisPublisher::play()
{
    m_commands.playCommand().perform();
}

void MprisPublisher::pause()
{
    m_commands.pauseCommand().perform();
}

void MprisPublisher::playPause()
{
    // Which command runs is chosen by the centre's playing state, not by which command is enabled.
    if (m_nowPlaying.isPlaying())
        pause();
    else
        play();
}

QVariantMap MprisPublisher::playerProperties() const
{
    return {{u"PlaybackStatus"_s, playbackStatus()},
            {u"Metadata"_s, metadata()},
            {u"CanPlay"_s, canPlay()},
            {u"CanPause"_s, canPause()}};
}

void MprisPublisher::announceChanges()
{
    const QVariantMap current = playerProperties();
    QVariantMap changed;
    for (auto property = current.cbegin(); property != current.cend(); ++property) {
        if (m_announced.value(property.key()) != property.value())
            changed.insert(property.key(), property.value());
    }
    m_announced = current;
    // The snapshot is updated even when nothing can be sent, so changes made before a name is held
    // are never signalled afterwards.
    if (changed.isEmpty() || m_serviceName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, u"org.freedesktop.DBus.Properties"_s,
                                                     u"PropertiesChanged"_s);
    // The arguments are the interface whose properties changed, the map of new values, and an
    // empty list of invalidated properties.
    signal << QString(playerInterface) << changed << QStringList();
    m_connection.send(signal);
}

} // namespace platform
