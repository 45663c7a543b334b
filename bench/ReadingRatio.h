#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <functional>

// The mapping benchmarks time their work beside reading the same bytes with QJsonDocument, so
// that a goal put as "under n times reading" means the same on any machine.
namespace ReadingRatio {

inline double secondsPerRun(const std::function<void()> &work, int runs)
{
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < runs; ++run)
        work();
    return double(timer.nsecsElapsed()) / runs / 1e9;
}

inline void readJson(const QByteArray &bytes)
{
    benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
}

// The yardstick itself: reading bytes as JSON.
inline void measureReading(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state)
        readJson(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Times work, which handles items records from bytes, and sets "ratio_to_read": the time of one
// run of work over the time of reading bytes, each taken over runs runs in a row.
inline void measureAgainstReading(benchmark::State &state, const QByteArray &bytes, int items,
                                  const std::function<void()> &work, int runs)
{
    for (auto _ : state)
        work();
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["ratio_to_read"] = secondsPerRun(work, runs) / secondsPerRun([&] { readJson(bytes); }, runs);
}

} // namespace ReadingRatio
