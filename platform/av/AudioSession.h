#pragma once

#include <QString>
#include <optional>

namespace platform {

// The app's audio session: the kind of audio it plays and whether that audio is active. The
// desktop has no arbiter of audio between apps, so the session records what the app asked for, and
// its first activation publishes the playback session to the desktop's media controls; tests make
// its steps fail to reach the app's failure path.
class AudioSession
{
public:
    enum class Category { SoloAmbient, Playback };

    // The app's one session.
    static AudioSession &shared();

    // Each step answers its error text, or nothing when it succeeded.
    std::optional<QString> setCategory(Category category);
    std::optional<QString> setActive(bool active);
    // Both steps for a player: the playback category, then active. Logs the error of the step
    // that failed, or that the session is ready; answers whether it is.
    bool activateForPlayback();

    Category category() const { return m_category; }
    bool isActive() const { return m_active; }

    // Whether the machine has a device to play sound on; without one audio never starts.
    static bool hasSoundOutput();

    // Every later step fails with error until this is called with none.
    void setFailure(std::optional<QString> error) { m_failure = std::move(error); }

private:
    Category m_category = Category::SoloAmbient;
    bool m_active = false;
    std::optional<QString> m_failure;
};

} // namespace platform
