// Parsing a large configuration and reading it back from the cache.
#include "AppBenchmarkMain.h"
#include "app/config/ConfigCacheWriter.h"
#include "app/config/ConfigJsonReader.h"
#include "app/config/ConfigParser.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Records how many sections the last successful parse delivered; any parse error ends the whole
// benchmark process through qFatal, so a run that finishes had every parse succeed.
struct CountingDelegate : ConfigParserDelegate
{
    qsizetype sections = 0;
    void configParserDidFail(const QString &error) override { qFatal("%s", qPrintable(error)); }
    void configParserDidParseSections(const QList<Section> &parsed) override { sections = parsed.size(); }
};

// Builds a compact JSON array of `entries` objects, each with three tabs whose arguments carry the
// entry's index as text; the submenu groups entries by tens, so entries 0 to 9 share "Section 0"
// and 1000 entries give 100 submenu names.
QByteArray configuration(int entries)
{
    QJsonArray array;
    for (int i = 0; i < entries; ++i) {
        QJsonArray tabs;
        for (int t = 0; t < 3; ++t) {
            tabs.append(
                QJsonObject{{QStringLiteral("title"), QStringLiteral("Tab %1").arg(t)},
                            {QStringLiteral("provider"), QStringLiteral("wordpress")},
                            {QStringLiteral("arguments"),
                             QJsonArray{QStringLiteral("https://example.com/wp-json/wp/v2/"), QString::number(i)}},
                            {QStringLiteral("image"), QStringLiteral("ic_tab")}});
        }
        array.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("Entry %1").arg(i)},
                                 {QStringLiteral("drawable"), QStringLiteral("ic_home")},
                                 {QStringLiteral("submenu"), QStringLiteral("Section %1").arg(i / 10)},
                                 {QStringLiteral("tabs"), tabs}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

void parseConfiguration(benchmark::State &state)
{
    // The JSON is built once, before the loop, so only parsing is timed.
    const QByteArray json = configuration(int(state.range(0)));
    CountingDelegate delegate;
    ConfigParser parser;
    parser.setDelegate(&delegate);
    // The same parser and delegate are reused every iteration; the section count is overwritten
    // each time.
    for (auto _ : state) {
        parser.parseConfigData(json);
        benchmark::DoNotOptimize(delegate.sections);
        // The cache is written in the background; let it finish outside the measured main-thread work.
        state.PauseTiming();
        // Waiting on every iteration means the next parse starts with no write from the previous
        // one still pending.
        ConfigCacheWriter::waitForWrites();
        state.ResumeTiming();
    }
    // Throughput counts input JSON bytes: iterations times the document size.
    state.SetBytesProcessed(state.iterations() * json.size());
}
// Arg(1000) becomes state.range(0), so 1000 entries; only the aggregates over the five repetitions
// are reported.
BENCHMARK(parseConfiguration)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: reading the same bytes into a JSON document without building any record.
void readJsonOnly(benchmark::State &state)
{
    const QByteArray json = configuration(int(state.range(0)));
    ConfigJsonReader reader;
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.parse(json, &error));
}
BENCHMARK(readJsonOnly)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void loadCache(benchmark::State &state)
{
    CountingDelegate delegate;
    ConfigParser parser;
    parser.setDelegate(&delegate);
    // One untimed parse fills the cache, and the wait after it makes sure the write is complete
    // before any load is timed.
    parser.parseConfigData(configuration(int(state.range(0))));
    ConfigCacheWriter::waitForWrites();
    for (auto _ : state) {
        auto sections = ConfigParser::loadCachedSections();
        // An empty result means nothing was cached, and the run is marked as failed rather than
        // timing an empty load.
        if (!sections)
            state.SkipWithError("no cache");
        benchmark::DoNotOptimize(sections);
    }
}
BENCHMARK(loadCache)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

APP_BENCHMARK_MAIN()
