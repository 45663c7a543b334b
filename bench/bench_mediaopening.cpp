// How long the window is held while a medium whose server answers late opens: the longest time
// between two turns of a 10 ms timer on the main thread, from asking the app's player to play (or
// the thumbnailer for a still) until it plays, fails or answers (goal: under 100 ms), for a live
// stream's playlist, a whole file and a live stream's first segment, each answered after 12 s.
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "MainThreadWatch.h"
#include "MediaOpening.h"
#include "SlowMedia.h"
#include "WaitLimit.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace {

void openLateMedium(benchmark::State &state, MediaOpening::Opener opener, SlowMedia::Case slow)
{
    FixtureServer server;
    const QUrl address = SlowMedia::route(server, slow);
    qint64 longestGapMs = 0;
    for (auto _ : state) {
        MainThreadWatch watch;
        MediaOpening opening(opener, address);
        if (!waitUntil([&] { return opening.ended(); }))
            state.SkipWithError("the medium neither played nor failed");
        longestGapMs = std::max(longestGapMs, watch.longestGapMs());
    }
    state.counters["longest_gap_ms"] = double(longestGapMs);
}

const bool registered = [] {
    for (const auto opener : {MediaOpening::Opener::Player, MediaOpening::Opener::Thumbnailer}) {
        for (const auto slow : {SlowMedia::Case::Playlist, SlowMedia::Case::File, SlowMedia::Case::Segment}) {
            const std::string name = std::string("openLateMedium/") + MediaOpening::name(opener) + '/'
                                     + SlowMedia::name(slow);
            benchmark::RegisterBenchmark(name.c_str(), openLateMedium, opener, slow)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return true;
}();

} // namespace

APP_BENCHMARK_MAIN()
