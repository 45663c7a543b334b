// How long the app's player takes to show its failure on an HLS master playlist with nothing
// playable behind it, from being given the address and asked to play (goal: under 15 s): the only
// variant missing or leading back to the master, with and without a media playlist's target
// duration in the master.
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "UnplayableMaster.h"
#include "WaitLimit.h"
#include "platform/av/MediaPlayer.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

void failOnUnplayableMaster(benchmark::State &state, UnplayableMaster::Case unplayable)
{
    FixtureServer server;
    const QUrl address = UnplayableMaster::route(server, unplayable);
    for (auto _ : state) {
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        std::unique_ptr<platform::MediaPlayer> player(platform::MediaPlayer::create());
        player->setSource(address);
        player->play();
        if (!waitUntil([&] { return player->hasError(); }))
            state.SkipWithError("the player did not fail");
        state.SetIterationTime(double(sinceAsked.nsecsElapsed()) / 1e9);
    }
}

const bool registered = [] {
    for (const UnplayableMaster::Case unplayable : UnplayableMaster::cases) {
        const std::string name = std::string("failOnUnplayableMaster/") + UnplayableMaster::name(unplayable);
        benchmark::RegisterBenchmark(name.c_str(), failOnUnplayableMaster, unplayable)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    }
    return true;
}();

} // namespace

APP_BENCHMARK_MAIN()
