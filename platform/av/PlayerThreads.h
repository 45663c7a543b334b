#pragma once

#include "platform/av/WorkerThread.h"

#include <QString>
#include <memory>

namespace platform {

// The threads of the players and the stream readers. Each is held by its user and asked to end as
// its user lets go of it, which never waits: a thread may be held in an open until its server
// answers or the relay ends the fetch. Ended threads are deleted as new ones start or their users
// let go. As the app exits (ApplicationExit), every one is asked to end with the players, and they
// are waited for last, a short while: one still held then ends with the process. Main thread.
class PlayerThreads
{
public:
    struct Release
    {
        void operator()(WorkerThread *thread) const;
    };
    using Held = std::unique_ptr<WorkerThread, Release>;

    static Held start(const QString &name);
    // How many have not ended yet, held or not: one just started counts before the system knows
    // it by its name.
    static int unfinished();
};

} // namespace platform
