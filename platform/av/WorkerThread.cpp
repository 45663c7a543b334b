#include "platform/av/WorkerThread.h"

#include <QCoreApplication>
#include <QThread>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

class WorkerThread::Thread : public QThread
{
public:
    explicit Thread(const QString &name)
    {
        setObjectName(name);
        m_wakeUps.moveToThread(this);
    }

    void post(std::function<void()> work)
    {
        const std::lock_guard lock(m_mutex);
        if (m_ending)
            return;
        m_posted.push_back(std::move(work));
        // One wake-up for each, so that posted work takes turns with the thread's other events as
        // it would posted one by one. Posted under the lock: the end finds it and frees it.
        QMetaObject::invokeMethod(
            &m_wakeUps, [this] { runNext(); }, Qt::QueuedConnection);
    }

    void take(QObject *object)
    {
        std::unique_lock lock(m_mutex);
        if (m_ending) {
            lock.unlock();
            delete object;
            return;
        }
        object->moveToThread(this);
        m_owned.emplace_back(object);
    }

    void end()
    {
        stopTaking();
        quit();
    }

protected:
    void run() override
    {
        exec();
        stopTaking();
        std::vector<std::unique_ptr<QObject>> owned;
        {
            const std::lock_guard lock(m_mutex);
            owned = std::exchange(m_owned, {});
        }
        while (!owned.empty())
            owned.pop_back(); // the last taken goes first: it may use what came before
        // What those left for deletion goes with them, and whatever else was sent here is freed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::removePostedEvents(nullptr);
    }

private:
    // Takes nothing more, and frees what was posted and has not begun.
    void stopTaking()
    {
        std::deque<std::function<void()>> dropped; // freed once the lock is let go
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        dropped.swap(m_posted);
    }

    void runNext()
    {
        std::function<void()> work;
        {
            const std::lock_guard lock(m_mutex);
            if (m_ending || m_posted.empty())
                return;
            work = std::move(m_posted.front());
            m_posted.pop_front();
        }
        work();
    }

    std::mutex m_mutex; // guards the three below
    bool m_ending = false;
    std::deque<std::function<void()>> m_posted;
    std::vector<std::unique_ptr<QObject>> m_owned;
    QObject m_wakeUps; // on the thread; deleted, with its events, only once the thread has ended
};

WorkerThread::WorkerThread(const QString &name)
    : m_thread(std::make_unique<Thread>(name))
{
    m_thread->start();
}

WorkerThread::~WorkerThread()
{
    end();
    wait();
}

void WorkerThread::post(std::function<void()> work)
{
    m_thread->post(std::move(work));
}

void WorkerThread::end()
{
    m_thread->end();
}

bool WorkerThread::isFinished() const
{
    return m_thread->isFinished();
}

bool WorkerThread::wait(QDeadlineTimer deadline)
{
    return m_thread->wait(deadline);
}

void WorkerThread::take(QObject *object)
{
    m_thread->take(object);
}

} // namespace platform
