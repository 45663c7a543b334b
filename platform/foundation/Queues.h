#pragma once

#include <QCoreApplication>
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

// Runs work on the background pool, then hands its result to done on the main thread. done is
// dropped when context (a main-thread object) has been destroyed in the meantime; that is checked
// on the main thread, where context lives and dies, never on the worker.
template <typename Result>
void runInBackground(QObject *context, std::function<Result()> work, std::function<void(Result)> done)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start(
        [guard = std::move(guard), work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<Result>(work());
            QCoreApplication *application = QCoreApplication::instance();
            if (!application)
                return;
            QMetaObject::invokeMethod(
                application,
                [guard = std::move(guard), result, done = std::move(done)]() {
                    if (guard)
                        done(std::move(*result));
                },
                Qt::QueuedConnection);
        });
}

} // namespace platform
