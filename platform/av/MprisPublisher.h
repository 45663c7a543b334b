#pragma once

#include <QDBusConnection>
#include <QLatin1String>
#include <QObject>
#include <QVariantMap>
#include <memory>

namespace platform {

class NowPlayingCenter;
class RemoteCommandCenter;

// Shows what the app plays and offers its play and pause commands to the desktop's media controls,
// as an MPRIS2 player on a D-Bus connection. Without a bus nothing is published and the centres
// stay in-process. The playback session publishes the app's centres.
class MprisPublisher : public QObject
{
    Q_OBJECT

public:
    static constexpr QLatin1String objectPath{"/org/mpris/MediaPlayer2"};
    static constexpr QLatin1String playerInterface{"org.mpris.MediaPlayer2.Player"};

    // Publishes the centres on connection as "org.mpris.MediaPlayer2.<appName>" (with
    // ".instance<pid>" added when another copy holds that name); none when the connection is not
    // connected or refuses the object or the name. appName is cut to what a bus name allows.
    static std::unique_ptr<MprisPublisher> publish(const QDBusConnection &connection, NowPlayingCenter &nowPlaying,
                                                   RemoteCommandCenter &commands, const QString &appName);

    ~MprisPublisher() override;

    QString serviceName() const { return m_serviceName; }

    // What the adaptors answer and do. The identity is the app's display name and the desktop
    // entry its desktop file name, as the app set them.
    QString identity() const;
    QString desktopEntry() const;
    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool canPlay() const;
    bool canPause() const;
    void play();
    void pause();
    void playPause();

private:
    MprisPublisher(const QDBusConnection &connection, NowPlayingCenter &nowPlaying, RemoteCommandCenter &commands,
                   const QString &busNameElement);
    bool registerOnBus();
    QVariantMap playerProperties() const;
    void announceChanges();

    QDBusConnection m_connection;
    NowPlayingCenter &m_nowPlaying;
    RemoteCommandCenter &m_commands;
    const QString m_busNameElement;
    QString m_serviceName;
    int m_trackNumber = 0;
    QVariantMap m_announced;
};

} // namespace platform
