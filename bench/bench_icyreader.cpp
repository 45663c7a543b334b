// Splitting 32 MB of a radio stream with "icy-metaint" 16000 into audio and titles, compared with
// reading the same bytes through a plain device loop. Goal: splitting within 1.5 times reading.
#include "IcyStream.h"
#include "platform/av/IcyMetadataReader.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr qsizetype metaInterval = 16000;
constexpr qsizetype readSize = 16 * 1024; // what one network read typically hands over

const QByteArray &stream()
{
    static const QByteArray bytes = [] {
        QByteArray audio(32 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype index = 0; index < audio.size(); ++index)
            audio[index] = char(index * 31);
        QList<QByteArray> blocks;
        for (int index = 0; index < audio.size() / metaInterval; index += 20)
            blocks << QByteArray("StreamTitle='Artist %1 - Track %1';").replace("%1", QByteArray::number(index));
        return icyStream(metaInterval, audio, blocks);
    }();
    return bytes;
}

// Reads the whole stream in network-sized pieces and hands each piece to consume.
template <typename Consume>
void readStream(Consume consume)
{
    QByteArray bytes = stream(); // shared, not copied
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    char chunk[readSize];
    for (qint64 count; (count = device.read(chunk, readSize)) > 0;)
        consume(QByteArrayView(chunk, count));
}

void deliver(QByteArrayView audio)
{
    benchmark::DoNotOptimize(audio.data());
    benchmark::ClobberMemory();
}

void readPlain()
{
    readStream(deliver);
}

void splitIcy()
{
    platform::IcyMetadataReader reader(metaInterval);
    qsizetype titles = 0;
    readStream([&](QByteArrayView bytes) { titles += reader.read(bytes, deliver).size(); });
    benchmark::DoNotOptimize(titles);
}

double secondsOf(void (*work)())
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadPlain(benchmark::State &state)
{
    for (auto _ : state)
        readPlain();
    state.SetBytesProcessed(state.iterations() * stream().size());
}

// Each pass splits the stream, then reads it plainly outside the timed part: the ratio compares the two.
void BM_SplitIcy(benchmark::State &state)
{
    double splitSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        splitSeconds += secondsOf(splitIcy);
        state.PauseTiming();
        readSeconds += secondsOf(readPlain);
        state.ResumeTiming();
    }
    state.counters["ratio_to_read"] = splitSeconds / readSeconds;
    state.SetBytesProcessed(state.iterations() * stream().size());
}

} // namespace

BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitIcy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
