#include "platform/av/DetachedThread.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace platform {
namespace {

// As the process exits, the relay has closed every fetch, so a thread's open fails at once; one
// still held after this waits on something else.
constexpr auto exitWait = 2s;

class DetachedThreads
{
public:
    ~DetachedThreads()
    {
        for (const auto &thread : m_threads)
            endDetachedThread(thread.get());
        const QDeadlineTimer deadline(exitWait);
        for (auto &thread : m_threads) {
            // One still held ends with the process: a running thread may not be deleted.
            if (!thread->wait(deadline))
                thread.release();
        }
    }

    QThread *start(const QString &name)
    {
        std::erase_if(m_threads, [](const auto &thread) { return thread->isFinished(); });
        auto &thread = m_threads.emplace_back(std::make_unique<QThread>());
        thread->setObjectName(name);
        thread->start();
        return thread.get();
    }

private:
    std::vector<std::unique_ptr<QThread>> m_threads;
};

} // namespace

QThread *startDetachedThread(const QString &name)
{
    static DetachedThreads threads;
    return threads.start(name);
}

void endDetachedThread(QThread *thread)
{
    thread->requestInterruption();
    thread->quit();
}

} // namespace platform
