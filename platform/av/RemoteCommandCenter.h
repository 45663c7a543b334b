#pragma once

#include "platform/av/RemoteCommand.h"

namespace platform {

// The commands the system's media controls send to the app. Commands start disabled and routed to
// no one.
class RemoteCommandCenter
{
public:
    // The app's one centre.
    static RemoteCommandCenter &shared();

    RemoteCommand &playCommand() { return m_play; }
    RemoteCommand &pauseCommand() { return m_pause; }

    // Every command reaches this owner's targets alone from now on.
    void routeTo(QObject *owner);

private:
    RemoteCommand m_play;
    RemoteCommand m_pause;
};

} // namespace platform
