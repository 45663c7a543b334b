#include "platform/foundation/ApplicationExit.h"

#include <QCoreApplication>
#include <QThread>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// On the main thread alone.
std::map<ExitStage, std::vector<std::function<void()>>> &steps()
{
    static std::map<ExitStage, std::vector<std::function<void()>>> byStage;
    return byStage;
}

void runStages()
{
    for (const auto &stage : std::exchange(steps(), {})) {
        for (const auto &step : stage.second)
            step();
    }
}

} // namespace

void atApplicationExit(ExitStage stage, std::function<void()> step)
{
    Q_ASSERT_X(!qApp || QThread::currentThread() == qApp->thread(), "atApplicationExit", "off the main thread");
    if (steps().empty())
        qAddPostRoutine(runStages);
    steps()[stage].push_back(std::move(step));
}

} // namespace platform
