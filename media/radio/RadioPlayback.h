#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace platform {
class RadioStreamPlayer;
}

// The radio's part in the app's one playback session, kept for the run beside the radio player:
// the radio's playing state and titles reach the session, and the session's play and pause reach
// the radio, whether a radio screen is open or not. Main thread only.
class RadioPlayback : public QObject
{
    Q_OBJECT

public:
    static RadioPlayback &shared();

    // From now on the session hears this radio (a radio screen passes the app's one player before it
    // starts a stream), shown as live until its station names a track; following the same radio
    // again changes nothing.
    void follow(platform::RadioStreamPlayer *radio);

    // The playback category and an active session; then the radio is chosen in the playback session
    // and takes the desktop's play and pause. On failure only the error is logged.
    void setupAudioSession();

private:
    RadioPlayback() = default;

    void setupRemoteCommands();
    void showMetadata(const std::optional<QString> &artistName, const std::optional<QString> &track);

    QPointer<platform::RadioStreamPlayer> m_radio;
};
