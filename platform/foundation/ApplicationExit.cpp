#include "platform/foundation/ApplicationExit.h"

#include <QCoreApplication>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Steps = std::map<ExitStage, std::vector<std::function<void()>>>;

// A thread's first use of the network may come from a player's or the relay's thread.
std::mutex stepsMutex;
Steps steps;

void runStages()
{
    Steps due;
    {
        const std::lock_guard lock(stepsMutex);
        due = std::exchange(steps, {});
    }
    for (const auto &stage : due) {
        for (const auto &step : stage.second)
            step();
    }
}

} // namespace

void atApplicationExit(ExitStage stage, std::function<void()> step)
{
    const std::lock_guard lock(stepsMutex);
    if (steps.empty())
        qAddPostRoutine(runStages);
    steps[stage].push_back(std::move(step));
}

} // namespace platform
