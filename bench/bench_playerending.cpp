// How soon what a player holds while it opens is let go (goals: its request upstream within 1 s of
// the player's close, its thread within 2 s), and how soon the app ends with 20 players still opening
// (goal: within 1 s of its last window closing), whether the window owned them or the application.
// Each server holds its answer for ever, so only the close or the exit ends what they hold.
#include "AppBenchmarkMain.h"
#include "OwnChild.h"
#include "ProcessUsage.h"
#include "StuckPlayers.h"
#include "WaitLimit.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int playersAtExit = 20;
constexpr char closedLine[] = "window closed at ns ";

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void closePlayerWhileOpening(benchmark::State &state)
{
    qint64 upstreamMs = 0;
    qint64 threadMs = 0;
    for (auto _ : state) {
        auto owner = std::make_unique<QObject>();
        const StuckPlayers player(1, owner.get());
        if (!player.waitUntilStuck())
            state.SkipWithError("the request never reached the server");
        QElapsedTimer sinceClose;
        sinceClose.start();
        owner.reset();
        bool upstreamEnded = false;
        bool threadEnded = false;
        const bool ended = waitUntil([&] {
            if (!upstreamEnded && player.openConnections() == 0) {
                upstreamEnded = true;
                upstreamMs = std::max(upstreamMs, sinceClose.elapsed());
            }
            if (!threadEnded && ProcessUsage::threadsNamed(u"MediaPlayer"_s) == 0) {
                threadEnded = true;
                threadMs = std::max(threadMs, sinceClose.elapsed());
            }
            return upstreamEnded && threadEnded;
        });
        if (!ended)
            state.SkipWithError("the player's request or thread was held");
    }
    state.counters["upstream_ms"] = double(upstreamMs);
    state.counters["player_thread_ms"] = double(threadMs);
}

// As the child: opens the players, closes the window once they are stuck, and says when.
void exitAsTheChild(bool ownedByWindow)
{
    auto window = std::make_unique<QWidget>();
    window->show();
    // Still held by the window's players or the application's, which goes at exit.
    static std::unique_ptr<StuckPlayers> players;
    QObject *const owner = ownedByWindow ? static_cast<QObject *>(window.get()) : qApp;
    players = std::make_unique<StuckPlayers>(playersAtExit, owner);
    if (!players->waitUntilStuck())
        return;
    std::printf("%s%lld\n", closedLine, steadyNs());
    std::fflush(stdout);
    window.reset();
}

void exitWithPlayersOpening(benchmark::State &state, bool ownedByWindow, const std::string &name)
{
    if (OwnChild::isChild()) {
        exitAsTheChild(ownedByWindow);
        for (auto _ : state) {
        }
        return;
    }
    qint64 exitMs = 0;
    for (auto _ : state) {
        QProcess child;
        OwnChild::start(child, QStringList{u"--benchmark_filter=^%1/"_s.arg(QString::fromStdString(name))});
        if (!child.waitForFinished(TestWait::limitMs)) {
            state.SkipWithError("the child did not end");
            break;
        }
        const qint64 endedNs = steadyNs();
        const QByteArray output = child.readAll();
        const qsizetype at = output.indexOf(closedLine);
        if (at < 0 || child.exitCode() != 0) {
            state.SkipWithError("the child failed");
            break;
        }
        const qint64 closedNs = output.mid(at + qsizetype(sizeof closedLine) - 1).split('\n').first().toLongLong();
        exitMs = std::max(exitMs, (endedNs - closedNs) / 1000000);
    }
    state.counters["exit_ms"] = double(exitMs);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("closePlayerWhileOpening", closePlayerWhileOpening)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    for (const bool ownedByWindow : {true, false}) {
        const std::string name = std::string("exitWithPlayersOpening/")
                                 + (ownedByWindow ? "playersOfTheWindow" : "playersOfTheApplication");
        benchmark::RegisterBenchmark(name.c_str(), exitWithPlayersOpening, ownedByWindow, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return true;
}();

} // namespace

APP_BENCHMARK_MAIN()
