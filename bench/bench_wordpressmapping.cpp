// Mapping a page of 100 posts of a site's REST API (with embedded author and featured media) into
// post records, compared with reading the same bytes as JSON. Goal: mapping under 3 times reading.
#include "FixtureServer.h"
#include "platform/json/JsonRead.h"
#include "articles/wordpress/RestApiProvider.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QByteArray restPage(int posts)
{
    const QJsonArray sample = QJsonDocument::fromJson(FixtureServer::fixture("articles/wordpress/rest_posts.json")).array();
    QJsonArray page;
    for (int index = 0; index < posts; ++index) {
        QJsonObject post = sample.at(index % sample.size()).toObject();
        post.insert("id", 1000 + index);
        page.append(post);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

const QByteArray &page()
{
    static const QByteArray bytes = restPage(100);
    return bytes;
}

void readJson()
{
    benchmark::DoNotOptimize(QJsonDocument::fromJson(page()));
}

const QJsonValue &readPage()
{
    static const QJsonValue json = *JsonRead::document(page());
    return json;
}

void mapPage()
{
    benchmark::DoNotOptimize(RestApiProvider().parseRequest(readPage(), RecordType::Post));
}

double secondsPerRun(void (*work)(), int runs)
{
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < runs; ++run)
        work();
    return double(timer.nsecsElapsed()) / runs / 1e9;
}

void BM_ReadJson(benchmark::State &state)
{
    for (auto _ : state)
        readJson();
    state.SetBytesProcessed(state.iterations() * page().size());
}

// Mapping the answer once it has been read (the client reads, then maps, on its background thread).
void BM_MapRestPage(benchmark::State &state)
{
    for (auto _ : state)
        mapPage();
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["ratio_to_read"] = secondsPerRun(mapPage, 50) / secondsPerRun(readJson, 50);
}

} // namespace

BENCHMARK(BM_ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapRestPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
