/*
 * Connects the one radio player to the app-wide playback session. follow subscribes to the radio's
 * playing and metadata signals and passes them on as the session's playing state and now-playing
 * titles. Once the platform session activates, setupAudioSession makes this object current and
 * registers play and pause handlers that drive the followed radio, which is held by a QPointer.
 */
#include "media/radio/RadioPlayback.h"

#include "platform/av/AudioSession.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/PlaybackSession.h"
#include "platform/av/RadioStreamPlayer.h"
#include "platform/av/RemoteCommandCenter.h"
#include "platform/foundation/Strings.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using platform::NowPlayingCenter;
using platform::PlaybackSession;
using platform::RadioStreamPlayer;

RadioPlayback &RadioPlayback::shared()
{
    // Made on the first call and parented to the application instance, which deletes it.
    static RadioPlayback *playback = [] {
        auto *made = new RadioPlayback;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *playback;
}

void RadioPlayback::follow(RadioStreamPlayer *radio)
{
    if (radio == m_radio)
        return;
    // Dropping the old radio's connections keeps its later signals from overwriting the new
    // radio's state.
    if (m_radio)
        m_radio->disconnect(this);
    m_radio = radio;
    // Until the station names a track, the controls show the radio as live.
    showMetadata(std::nullopt, std::nullopt);
    // The current state is set now because the signal only reports later changes.
    PlaybackSession::shared().setPlaying(this, radio->isPlaying());
    connect(radio, &RadioStreamPlayer::playingChanged, this,
            [this](bool playing) { PlaybackSession::shared().setPlaying(this, playing); });
    connect(radio, &RadioStreamPlayer::metadataChanged, this, &RadioPlayback::showMetadata);
}

void RadioPlayback::setupAudioSession()
{
    if (!platform::AudioSession::shared().activateForPlayback())
        return;
    setupRemoteCommands();
}

void RadioPlayback::setupRemoteCommands()
{
    // A radio screen shown chooses the radio.
    PlaybackSession::shared().makeCurrent(this);
    // The commands answer from the rate alone; the screen's button follows the playing state.
    using Status = platform::RemoteCommand::Status;
    platform::RemoteCommandCenter &center = platform::RemoteCommandCenter::shared();
    center.playCommand().setEnabled(true);
    center.playCommand().addTarget(this, [this] {
        // Play succeeds only at a rate of exactly 0 and pause only at exactly 1.0; any other rate,
        // or no radio, fails both.
        if (!m_radio || m_radio->rate() != 0.0)
            return Status::Failed;
        m_radio->play();
        return Status::Success;
    });
    center.pauseCommand().setEnabled(true);
    center.pauseCommand().addTarget(this, [this] {
        if (!m_radio || m_radio->rate() != 1.0)
            return Status::Failed;
        m_radio->pause();
        return Status::Success;
    });
}

void RadioPlayback::showMetadata(const std::optional<QString> &artistName, const std::optional<QString> &track)
{
    // With no track name, the title is the localized live label and the artist is empty text.
    PlaybackSession::shared().setNowPlayingInfo(
        this, {
                  {NowPlayingCenter::titleKey, track.value_or(platform::Strings::localized(u"radio_live"_s))},
                  {NowPlayingCenter::artistKey, artistName.value_or(QString())},
              });
}
