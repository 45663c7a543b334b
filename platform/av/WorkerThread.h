#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace platform {

// A thread running an event loop of its own, for work that may wait on the outside world (a media
// back end's open, a stream's connection), and the owner of what it runs: the objects moved onto
// it and the work posted to it, so that nothing outlives it. Once asked to end, it begins nothing
// new, and as soon as the call in progress has returned it drops the work still posted and deletes
// what it owns, on its own thread; work posted from then on is freed at once, where it is posted.
class WorkerThread
{
public:
    explicit WorkerThread(const QString &name);
    // Ends it and waits until it has ended: for a thread that has ended or ends at once.
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // Moves object (living on the calling thread, or on this one already) onto the thread, which
    // deletes it as it ends, after what it took before; an ending thread deletes it at once. Call
    // on the thread that ends it, or on this one.
    template <typename T>
    T *adopt(T *object)
    {
        take(object);
        return object;
    }
    // Runs work on the thread after the work posted before it, unless the thread is ending by
    // then. Any thread.
    void post(std::function<void()> work);
    // Asks the thread to end once the call in progress has returned. Any thread.
    void end();

    bool isFinished() const;
    // Whether it has ended by deadline.
    bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

private:
    class Thread;

    void take(QObject *object);

    const std::unique_ptr<Thread> m_thread;
};

} // namespace platform
