#pragma once

#include "listkit/records/SoundCloudSong.h"
#include "media/audio/StallWatch.h"
#include "platform/av/MediaPlayer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

// The app's one audio player, its track list and the position in it. It outlives the screens: a
// track plays on when the player screen closes, and a screen opened later shows what plays. It
// alone moves to the next track when one has played to its end, however many screens follow it.
// Main thread only.
class AudioPlayerState : public QObject
{
    Q_OBJECT

public:
    using Tracks = QList<std::shared_ptr<SoundCloudSong>>;

    static AudioPlayerState &shared();

    // The player of the track started last; none before the first. Replaced for every track.
    platform::MediaPlayer *audioPlayer() const { return m_audioPlayer; }
    bool isPlaying() const;

    const std::optional<Tracks> &trackList() const { return m_trackList; }
    void setTrackList(std::optional<Tracks> tracks) { m_trackList = std::move(tracks); }
    std::optional<int> currentTrackIndex() const { return m_currentTrackIndex; }
    void setCurrentTrackIndex(std::optional<int> index) { m_currentTrackIndex = index; }
    // The track at index; none without a list or outside it.
    std::shared_ptr<SoundCloudSong> track(std::optional<int> index) const;
    int trackCount() const { return m_trackList ? int(m_trackList->size()) : 0; }

    // Plays the track at index in a new player: the old one is paused and let go, and the audio
    // player becomes the playback session's current player, with the track's title and artist. An
    // index outside the list starts nothing; false then.
    bool startTrack(int index);
    // Plays or pauses the current track's player. Playing clears the last failure and watches for
    // the track to come through.
    void play();
    void pause();

    // Why the current track does not play (no stream address, no sound output, the server's or
    // the player's failure, a start that never came); none while it plays or may still start.
    const std::optional<QString> &playbackError() const { return m_playbackError; }
    // The track is under way but its stream stands still; it plays on when its data comes back.
    bool isWaiting() const { return m_watch.isWaiting(); }
    // How long the track may take, after play, until a second of it has played before playback
    // counts as failed; tests shorten it.
    static constexpr std::chrono::milliseconds defaultStartTimeout = StallWatch::defaultStartTimeout;
    void setStartTimeout(std::chrono::milliseconds timeout) { m_watch.setStartTimeout(timeout); }
    // Starts the track step places after (or, negative, before) the current one; nothing when
    // there is no current track or the list ends there.
    bool skip(int step);

    // The playback category and an active session; then the audio player is chosen in the playback
    // session, and the desktop's media controls show it and reach its play and pause.
    void setupAudioSession();

    // Where the track is played from. The app's client id goes on addresses of the SoundCloud API's
    // host only, so that no other host ever sees it.
    static QUrl streamAddress(const SoundCloudSong &track);

Q_SIGNALS:
    void trackStarted(int index);
    // The last track of the list has played to its end; nothing follows.
    void trackListEnded();
    // The current track cannot play; playbackError() says why.
    void playbackFailed();
    void waitingChanged(bool waiting);
    // isPlaying() may have changed: the current player's rate has, or a new track's player came.
    void playingChanged();

private:
    AudioPlayerState();

    void setupRemoteCommands();
    void playedToEnd();
    // Stops the player and reports why it cannot play.
    void fail(const QString &reason);

    QPointer<platform::MediaPlayer> m_audioPlayer;
    std::optional<Tracks> m_trackList;
    std::optional<int> m_currentTrackIndex;
    std::optional<QString> m_playbackError;
    // Watches the track while it should play.
    StallWatch m_watch;
};
