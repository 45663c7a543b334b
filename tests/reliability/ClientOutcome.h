#pragma once

#include <QCoreApplication>
#include <QThread>
#include <optional>

// What one request of a client gave under the faulty server: how often its completion ran,
// whether always on the main thread, and what the last one carried.
struct ClientOutcome
{
    enum class Result { Failed, Empty, Filled };

    int completions = 0;
    bool onMainThread = true;
    std::optional<Result> result;

    void record(Result received)
    {
        ++completions;
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        result = received;
    }
    // A list client's answer: a failure, or a list that is empty or not.
    void recordList(bool success, qsizetype count)
    {
        record(!success ? Result::Failed : count ? Result::Filled : Result::Empty);
    }
};
