/*
 * Keeps one AudioPlayerState, made on first use and parented to the application. startTrack makes
 * a new MediaPlayer for each track, connects its end, rate, position and error signals, and plays
 * it. Every failure goes through fail, which stops the StallWatch, records the reason, pauses the
 * player and emits playbackFailed. A track that plays to its end starts the next one, or emits
 * trackListEnded when none follows. Remote play and pause reach the player only after
 * setupAudioSession has run.
 */
#include "media/audio/AudioPlayerState.h"

#include "app/config/Config.h"
#include "listkit/text/QueryValue.h"
#include "platform/av/AudioSession.h"
#include "platform/av/MediaPlayer.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/PlaybackSession.h"
#include "platform/av/RemoteCommandCenter.h"
#include "platform/foundation/Strings.h"

#include <QCoreApplication>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using platform::MediaPlayer;
using platform::NowPlayingCenter;
using platform::PlaybackSession;
using platform::RemoteCommand;

namespace {

int effectivePort(const QUrl &address)
{
    return address.port(address.scheme() == "https"_L1 ? 443 : 80);
}

bool onApiHost(const QUrl &address)
{
    const QUrl apiRoot(Config::soundCloudApiRoot());
    // An empty host never matches, so a relative or empty stream address never gets the client id.
    // Host names compare case-insensitively.
    return !address.host().isEmpty() && address.host().compare(apiRoot.host(), Qt::CaseInsensitive) == 0
           && effectivePort(address) == effectivePort(apiRoot);
}

} // namespace

AudioPlayerState::AudioPlayerState()
{
    connect(&m_watch, &StallWatch::waitingChanged, this, &AudioPlayerState::waitingChanged);
    connect(&m_watch, &StallWatch::startFailed, this, [this] {
        fail(platform::Strings::localized(platform::AudioSession::hasSoundOutput() ? u"audio_error_stalled"_s
                                                                                   : u"audio_error_no_output"_s));
    });
}

AudioPlayerState &AudioPlayerState::shared()
{
    // Made only once. The application object must exist by the first call, or the state has no
    // parent.
    static AudioPlayerState *state = [] {
        auto *made = new AudioPlayerState;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *state;
}

bool AudioPlayerState::isPlaying() const
{
    return m_audioPlayer && m_audioPlayer->rate() != 0 && !m_audioPlayer->hasError();
}

std::shared_ptr<SoundCloudSong> AudioPlayerState::track(std::optional<int> index) const
{
    // Null for no index, a negative index, one at or past the end, or no list (trackCount is 0
    // then).
    if (!index || *index < 0 || *index >= trackCount())
        return nullptr;
    return m_trackList->at(*index);
}

QUrl AudioPlayerState::streamAddress(const SoundCloudSong &track)
{
    QUrl address(track.stream_url);
    // Addresses on any other host, or on the same host with another port, go out unchanged.
    if (!onApiHost(address))
        return address;
    // Percent-encoded by hand: the query keeps "%41" as it is, so the id's own characters must
    // already be escapes.
    const QString clientId = encodedQueryValue(Config::soundCloudClientId());
    QUrlQuery query(address);
    // An empty id still reads "client_id=".
    query.addQueryItem(u"client_id"_s, clientId.isNull() ? u""_s : clientId);
    address.setQuery(query);
    return address;
}

bool AudioPlayerState::startTrack(int index)
{
    const std::shared_ptr<SoundCloudSong> song = track(index);
    if (!song)
        return false;
    // The index is stored before the player is made, so skip() counts from this track even when it
    // fails to play.
    m_currentTrackIndex = index;
    PlaybackSession &session = PlaybackSession::shared();
    session.setNowPlayingInfo(this, {{NowPlayingCenter::titleKey, song->title},
                                     {NowPlayingCenter::artistKey, song->userName}});
    if (MediaPlayer *old = m_audioPlayer) {
        old->pause();
        // Its end, rate and errors are no longer the app's playback.
        old->disconnect(this);
        // deleteLater rather than delete, because this call can come from the old player's own
        // playedToEnd signal through skip().
        old->deleteLater();
    }
    MediaPlayer *player = MediaPlayer::create(this);
    m_audioPlayer = player;
    // The new track starts with no error and no running watch before its signals are connected.
    m_playbackError.reset();
    m_watch.stop();
    connect(player, &MediaPlayer::playedToEnd, this, &AudioPlayerState::playedToEnd);
    // The lambda captures this player, so each rate change reports that player's own rate.
    connect(player, &MediaPlayer::rateChanged, this, [this, player] {
        PlaybackSession::shared().setPlaying(this, player->rate() != 0);
        Q_EMIT playingChanged();
    });
    // Position changes feed the StallWatch, which drives isWaiting and the start timeout.
    connect(player, &MediaPlayer::positionChanged, &m_watch, &StallWatch::positionMoved);
    connect(player, &MediaPlayer::errorOccurred, this, [this](const QString &message) {
        fail(platform::Strings::localized(u"audio_error_failed"_s).arg(message));
    });
    player->setSource(streamAddress(*song));
    player->setVolume(1.0f);
    // play() can fail at once (empty source or a refused address), emitting playbackFailed before
    // trackStarted.
    play();
    // A started track holds the session, whether or not it could play.
    session.makeCurrent(this);
    // The rate is read after play(), so a start that failed reports not playing.
    session.setPlaying(this, player->rate() != 0);
    Q_EMIT trackStarted(index);
    return true;
}

void AudioPlayerState::play()
{
    MediaPlayer *player = m_audioPlayer;
    if (!player)
        return;
    m_playbackError.reset();
    // The source is empty when the track has no stream_url, since streamAddress then returns it
    // unchanged.
    if (player->source().isEmpty()) {
        fail(platform::Strings::localized(u"audio_error_no_stream"_s));
        return;
    }
    // A player that refused its address reported that already; it says so again.
    if (player->hasError()) {
        fail(platform::Strings::localized(u"audio_error_failed"_s).arg(player->errorString()));
        return;
    }
    player->play();
    // The watch is given the position that play starts from.
    m_watch.watchStart(player->position());
}

void AudioPlayerState::pause()
{
    m_watch.stop();
    if (m_audioPlayer)
        m_audioPlayer->pause();
}

void AudioPlayerState::fail(const QString &reason)
{
    // The watch stops first, so it no longer times this start.
    m_watch.stop();
    m_playbackError = reason;
    if (m_audioPlayer)
        m_audioPlayer->pause();
    Q_EMIT playbackFailed();
}

bool AudioPlayerState::skip(int step)
{
    // With no current track, or a current index outside the list, nothing starts. With 3 tracks at
    // index 2, skip(1) asks startTrack for index 3, which returns false.
    return track(m_currentTrackIndex) && startTrack(*m_currentTrackIndex + step);
}

void AudioPlayerState::playedToEnd()
{
    m_watch.stop();
    // The list counts as ended only when the next track cannot start.
    if (!skip(1))
        Q_EMIT trackListEnded();
}

void AudioPlayerState::setupAudioSession()
{
    // If activation fails, the remote commands are not set up and the session is not claimed.
    if (!platform::AudioSession::shared().activateForPlayback())
        return;
    setupRemoteCommands();
}

void AudioPlayerState::setupRemoteCommands()
{
    // Opening the player screen chooses the audio player.
    PlaybackSession &session = PlaybackSession::shared();
    session.setNowPlayingInfo(this, {{NowPlayingCenter::titleKey, platform::Strings::localized(u"audio_playing"_s)}});
    session.makeCurrent(this);
    platform::RemoteCommandCenter &commands = platform::RemoteCommandCenter::shared();
    // The commands reach the player only: the screens' buttons and timers stay as they are.
    commands.playCommand().setEnabled(true);
    // Each handler returns Success whatever happens. play() with no player yet does nothing.
    commands.playCommand().addTarget(this, [this] {
        play();
        return RemoteCommand::Status::Success;
    });
    commands.pauseCommand().setEnabled(true);
    commands.pauseCommand().addTarget(this, [this] {
        pause();
        return RemoteCommand::Status::Success;
    });
}
