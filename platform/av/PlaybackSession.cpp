#include "platform/av/PlaybackSession.h"

#include "platform/av/MprisPublisher.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/RemoteCommandCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace platform {

PlaybackSession &PlaybackSession::shared()
{
    // Never destroyed, like the centres it writes: a player torn down at exit finds it still there,
    // and the bus forgets the published name when the process ends.
    static PlaybackSession *session = new PlaybackSession(NowPlayingCenter::shared(), RemoteCommandCenter::shared());
    return *session;
}

PlaybackSession::PlaybackSession(NowPlayingCenter &shown, RemoteCommandCenter &commands)
    : m_shown(shown)
    , m_commands(commands)
{
}

PlaybackSession::~PlaybackSession() = default;

PlaybackSession::Player &PlaybackSession::entry(QObject *player)
{
    Q_ASSERT(player);
    for (Player &known : m_players) {
        if (known.player == player)
            return known;
    }
    // Only here, so that an entry handed out stays put until a new player comes.
    m_players.removeIf([](const Player &known) { return known.player.isNull(); });
    m_players.append({player, {}, false});
    return m_players.last();
}

void PlaybackSession::makeCurrent(QObject *player)
{
    entry(player);
    m_current = player;
    m_commands.routeTo(player);
    showCurrent();
}

void PlaybackSession::setNowPlayingInfo(QObject *player, const QVariantMap &info)
{
    entry(player).info = info;
    if (player == m_current)
        showCurrent();
}

void PlaybackSession::setPlaying(QObject *player, bool playing)
{
    Player &known = entry(player);
    const bool began = playing && !known.playing;
    known.playing = playing;
    if (began)
        makeCurrent(player);
    else if (player == m_current)
        showCurrent();
}

void PlaybackSession::showCurrent()
{
    const Player &current = entry(m_current);
    m_shown.setNowPlayingInfo(current.info);
    m_shown.setPlaying(current.playing);
}

void PlaybackSession::publishOnSessionBus()
{
    if (std::exchange(m_publishTried, true))
        return;
    m_publisher = MprisPublisher::publish(QDBusConnection::sessionBus(), m_shown, m_commands,
                                          QCoreApplication::applicationName());
}

} // namespace platform
