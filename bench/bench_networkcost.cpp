// What the network spends for servers that are many or hostile: the threads and descriptors the
// process holds at the peak, and the processor time it goes on spending in the 10 s after
// (goals: at most 16 threads more than before and fewer than 300 descriptors at the peak; under a
// tenth of a core 10 s after), for
// - 2,000 pictures, each from a host of its own;
// - 24 endless answers, each ended by the app as soon as it has begun, from one origin or from an
//   origin each; meanwhile a healthy origin's answer, and how long the main thread was held.
#include "AppBenchmarkMain.h"
#include "EndlessChunkServer.h"
#include "FixtureServer.h"
#include "HostsFile.h"
#include "MainThreadWatch.h"
#include "PngBytes.h"
#include "ProcessUsage.h"
#include "WaitLimit.h"
#include "platform/network/HttpClient.h"
#include "platform/network/ImageLoader.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int pictureOrigins = 2000;
constexpr int endlessAnswers = 24;
constexpr int afterMs = 10000;

// The counters of what the scenario left: the peak, and what the process holds and spends 10 s
// after it ended (the processor time over the last second of those 10).
void report(benchmark::State &state, int threadsBefore, UsagePeak &peak)
{
    peak.stop();
    state.counters["threads_added_at_peak"] = peak.threads() - threadsBefore;
    state.counters["descriptors_at_peak"] = peak.descriptors();
    QTest::qWait(afterMs - 1000);
    const qint64 cpuBefore = ProcessUsage::cpuMs();
    QElapsedTimer lastSecond;
    lastSecond.start();
    QTest::qWait(1000);
    state.counters["cores_10s_after"] = double(ProcessUsage::cpuMs() - cpuBefore) / double(lastSecond.elapsed());
    state.counters["threads_added_10s_after"] = ProcessUsage::threads() - threadsBefore;
    state.counters["descriptors_10s_after"] = ProcessUsage::descriptors();
}

void picturesFromManyOrigins(benchmark::State &state)
{
    FixtureServer server;
    server.route(u"/avatar.png"_s, pngBytes(Qt::darkGreen), 200, "image/png");
    const HostsFile hosts(u"picture%1.test"_s, pictureOrigins);
    for (auto _ : state) {
        const int threadsBefore = ProcessUsage::threads();
        UsagePeak peak;
        QObject context;
        int answered = 0;
        int shown = 0;
        for (int origin = 0; origin < pictureOrigins; ++origin) {
            const QUrl address(u"http://picture%1.test:%2/avatar.png"_s.arg(origin).arg(server.url({}).port()));
            platform::ImageLoader::load(address, &context, [&](const QImage &image) {
                ++answered;
                shown += image.isNull() ? 0 : 1;
            });
        }
        if (!waitUntil([&] { return answered == pictureOrigins; }))
            state.SkipWithError("not every picture was answered");
        state.counters["pictures_shown"] = shown;
        report(state, threadsBefore, peak);
    }
}

void endedEndlessAnswers(benchmark::State &state, bool originEach)
{
    EndlessChunkServer hostile;
    FixtureServer healthy;
    healthy.route(u"/page"_s, "{}");
    const HostsFile hosts(u"endless%1.test"_s, endlessAnswers);
    for (auto _ : state) {
        const int threadsBefore = ProcessUsage::threads();
        UsagePeak peak;
        const MainThreadWatch watch;
        for (int answer = 0; answer < endlessAnswers; ++answer) {
            const QUrl address =
                originEach ? QUrl(u"http://endless%1.test:%2/endless"_s.arg(answer).arg(hostile.url({}).port()))
                           : hostile.url(u"/endless?answer=%1"_s.arg(answer));
            const auto context = std::make_unique<QObject>();
            platform::HttpClient::get(address, context.get(), [](const platform::HttpResponse &) {});
            if (!waitUntil([&] { return hostile.endlessAnswers() == answer + 1; }))
                state.SkipWithError("an endless answer did not begin");
        } // each ends as the screen that wanted it goes
        QElapsedTimer asked;
        asked.start();
        QObject context;
        bool answered = false;
        platform::HttpClient::get(healthy.url(u"/page"_s), &context,
                                  [&](const platform::HttpResponse &) { answered = true; });
        if (!waitUntil([&] { return answered; }))
            state.SkipWithError("the healthy origin did not answer");
        state.counters["healthy_answer_ms"] = double(asked.elapsed());
        state.counters["longest_main_thread_pause_ms"] = double(watch.longestGapMs());
        report(state, threadsBefore, peak);
        state.counters["connections_left_10s_after"] = hostile.openConnections();
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("picturesFromManyOrigins/2000", picturesFromManyOrigins)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("endedEndlessAnswers/oneOrigin", endedEndlessAnswers, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("endedEndlessAnswers/anOriginEach", endedEndlessAnswers, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

} // namespace

APP_BENCHMARK_MAIN()
