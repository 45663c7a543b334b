/*
 * Keeps the app's audio category and active flag in one shared instance. While a failure is set,
 * each step returns that text and changes nothing. Activating the session publishes the playback
 * session to the desktop's media controls. activateForPlayback sets the category and then
 * activates, stopping at the first error.
 */
#include "platform/av/AudioSession.h"

#include "platform/av/PlaybackSession.h"
#include "platform/foundation/Log.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace platform {

AudioSession &AudioSession::shared()
{
    // A function-local static, created on first use and shared by every caller.
    static AudioSession session;
    return session;
}

std::optional<QString> AudioSession::setCategory(Category category)
{
    // A set failure blocks the whole step, so the recorded category stays as it was.
    if (m_failure)
        return m_failure;
    m_category = category;
    return std::nullopt;
}

std::optional<QString> AudioSession::setActive(bool active)
{
    if (m_failure)
        return m_failure;
    m_active = active;
    // Whichever player activates the session, the desktop's media controls see the app from now on.
    if (active)
        PlaybackSession::shared().publishOnSessionBus();
    return std::nullopt;
}

bool AudioSession::hasSoundOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool AudioSession::activateForPlayback()
{
    std::optional<QString> error = setCategory(Category::Playback);
    // Activation is tried only after the category step succeeded, so a failing category step never
    // publishes the playback session.
    if (!error)
        error = setActive(true);
    if (error) {
        log(QStringLiteral("Error: ") + *error);
        return false;
    }
    log(QStringLiteral("AVAudioSession is Active and Category Playback is set"));
    return true;
}

} // namespace platform
