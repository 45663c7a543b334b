#include "platform/av/RemoteCommandCenter.h"

namespace platform {

RemoteCommandCenter &RemoteCommandCenter::shared()
{
    // Never destroyed, so no owner torn down at exit can reach a command that is gone.
    static RemoteCommandCenter *instance = new RemoteCommandCenter;
    return *instance;
}

void RemoteCommandCenter::routeTo(QObject *owner)
{
    m_play.routeTo(owner);
    m_pause.routeTo(owner);
}

} // namespace platform
