#include "platform/av/AudioSession.h"

namespace platform {

AudioSession &AudioSession::shared()
{
    static AudioSession session;
    return session;
}

std::optional<QString> AudioSession::setCategory(Category category)
{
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
    return std::nullopt;
}

} // namespace platform
