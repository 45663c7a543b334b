#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <memory>

namespace platform {

class MprisPublisher;
class NowPlayingCenter;
class RemoteCommandCenter;

// The app's one playback session. Of the players that make sound (the audio player, the radio), the
// one that started, resumed or was chosen last is current: the system's media controls show its
// now-playing entries and playing state, and their play and pause reach its command targets alone.
// Players only tell the session what they play; the session alone writes what the controls show and
// routes their commands. A player is named by an object of its own that lives for the run and owns
// its command targets. Main thread only.
class PlaybackSession
{
public:
    // The app's one session, over the shared centres.
    static PlaybackSession &shared();

    PlaybackSession(NowPlayingCenter &shown, RemoteCommandCenter &commands);
    ~PlaybackSession();

    // The player started something (a track, a stream) or was chosen: it becomes current.
    void makeCurrent(QObject *player);
    QObject *currentPlayer() const { return m_current; }

    // Replaces the player's entries as a whole; the controls show them while it is current.
    void setNowPlayingInfo(QObject *player, const QVariantMap &info);
    // A player that begins to play becomes current.
    void setPlaying(QObject *player, bool playing);

    // Publishes the shared centres on the session bus under the application's name, on the first
    // call (the audio session makes it when it becomes active); none without a session bus.
    void publishOnSessionBus();
    MprisPublisher *publisher() const { return m_publisher.get(); }

private:
    struct Player
    {
        QPointer<QObject> player;
        QVariantMap info;
        bool playing = false;
    };

    Player &entry(QObject *player);
    void showCurrent();

    NowPlayingCenter &m_shown;
    RemoteCommandCenter &m_commands;
    QList<Player> m_players;
    QPointer<QObject> m_current;
    bool m_publishTried = false;
    std::unique_ptr<MprisPublisher> m_publisher;
};

} // namespace platform
