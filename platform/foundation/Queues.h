#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>

namespace platform {

// Runs work on the main thread in a later turn of the main loop; dropped when context is gone.
inline void runOnMain(QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

// Runs work on the background pool, then hands its result to done on context's thread.
// done is dropped when context has been destroyed in the meantime.
template <typename Result>
void runInBackground(QObject *context, std::function<Result()> work, std::function<void(Result)> done)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<Result>(work());
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(), [result, done = std::move(done)]() { done(std::move(*result)); }, Qt::QueuedConnection);
    });
}

} // namespace platform
