// A live playlist reload naming 200,000 new segments, as the media relay passes it on: taken apart,
// its addresses named in the registry (the previous reload's forgotten), and written back with
// loopback addresses. It runs on the background pool, never on the relay's thread; goal: under one
// second, with the registry holding one reload's addresses however many reloads came before.
#include "platform/av/HlsPlaylist.h"
#include "platform/av/MediaRelayRegistry.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int segments = 200000;

QByteArray reload(int number)
{
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n";
    playlist.reserve(segments * 32);
    for (int segment = 0; segment < segments; ++segment)
        playlist += "#EXTINF:6.0,\nr" + QByteArray::number(number) + '-' + QByteArray::number(segment) + ".ts\n";
    return playlist;
}

void BM_RewriteReload(benchmark::State &state)
{
    using namespace platform;
    const QUrl base(QStringLiteral("https://media.example/live/index.m3u8"));
    MediaRelayRegistry registry;
    const QString token = registry.add(base);
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray playlist = reload(number++);
        state.ResumeTiming();
        const HlsPlaylist::Parts parts = HlsPlaylist::split(playlist, base);
        const MediaRelayRegistry::Naming naming = registry.name(token, 0, parts.addresses);
        benchmark::DoNotOptimize(HlsPlaylist::rewritten(parts, naming.addresses));
    }
    state.counters["addresses_held"] = double(registry.size(token));
}

} // namespace

BENCHMARK(BM_RewriteReload)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
