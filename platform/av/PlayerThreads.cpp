#include "platform/av/PlayerThreads.h"

#include "platform/foundation/ApplicationExit.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace platform {
namespace {

// Once the relay has gone, no player waits on a server: an open fails at once, and one still held
// after this waits on something else.
constexpr auto exitWait = 500ms;

class Registry
{
public:
    Registry()
    {
        atApplicationExit(ExitStage::Players, [this] {
            for (const Entry &entry : m_entries)
                entry.thread->end();
        });
        atApplicationExit(ExitStage::PlayerThreads, [this] {
            const QDeadlineTimer deadline(exitWait);
            for (const Entry &entry : m_entries)
                entry.thread->wait(deadline);
            sweep();
        });
    }

    WorkerThread *start(const QString &name)
    {
        sweep();
        m_entries.push_back({std::make_unique<WorkerThread>(name)});
        return m_entries.back().thread.get();
    }

    void release(WorkerThread *thread)
    {
        thread->end();
        std::find_if(m_entries.begin(), m_entries.end(), [thread](const Entry &entry) {
            return entry.thread.get() == thread;
        })->held = false;
        sweep();
    }

    int unfinished() const
    {
        return int(std::count_if(m_entries.begin(), m_entries.end(),
                                 [](const Entry &entry) { return !entry.thread->isFinished(); }));
    }

private:
    struct Entry
    {
        std::unique_ptr<WorkerThread> thread;
        bool held = true; // by its user
    };

    void sweep()
    {
        std::erase_if(m_entries, [](const Entry &entry) { return !entry.held && entry.thread->isFinished(); });
    }

    std::vector<Entry> m_entries;
};

// Never deleted: a thread still running as the process ends may not be.
Registry &registry()
{
    static Registry *const threads = new Registry;
    return *threads;
}

} // namespace

void PlayerThreads::Release::operator()(WorkerThread *thread) const
{
    registry().release(thread);
}

PlayerThreads::Held PlayerThreads::start(const QString &name)
{
    return Held(registry().start(name));
}

int PlayerThreads::unfinished()
{
    return registry().unfinished();
}

} // namespace platform
