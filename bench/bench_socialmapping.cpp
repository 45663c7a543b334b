// Mapping a page of 100 Pinterest pins and a page of 25 Facebook posts into social items,
// compared with reading the same bytes as JSON. Goal: mapping under 3 times reading.
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "platform/json/JsonRead.h"
#include "social/facebook/FacebookProvider.h"
#include "social/pinterest/PinterestProvider.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// A page of count objects, taken in turn from the fixture's "data".
QByteArray pageOf(const QString &fixture, int count)
{
    QJsonObject answer = QJsonDocument::fromJson(FixtureServer::fixture(fixture)).object();
    const QJsonArray sample = answer[u"data"_s].toArray();
    QJsonArray data;
    for (int index = 0; index < count; ++index) {
        QJsonObject object = sample.at(index % sample.size()).toObject();
        object.insert(u"id"_s, QString::number(1000 + index));
        data.append(object);
    }
    answer.insert(u"data"_s, data);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

struct Page
{
    QByteArray bytes;
    QJsonValue json;
    std::shared_ptr<const SocialProvider> provider;
};

const Page &pins()
{
    static const Page page = [] {
        const QByteArray bytes = pageOf(u"social/pinterest/pins.json"_s, 100);
        return Page{bytes, *JsonRead::document(bytes), std::make_shared<PinterestProvider>()};
    }();
    return page;
}

const Page &posts()
{
    static const Page page = [] {
        const QByteArray bytes = pageOf(u"social/facebook/posts.json"_s, 25);
        return Page{bytes, *JsonRead::document(bytes), std::make_shared<FacebookProvider>()};
    }();
    return page;
}

double secondsPerRun(const std::function<void()> &work, int runs)
{
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < runs; ++run)
        work();
    return double(timer.nsecsElapsed()) / runs / 1e9;
}

void readJson(const Page &page)
{
    benchmark::DoNotOptimize(QJsonDocument::fromJson(page.bytes));
}

void mapPage(const Page &page)
{
    benchmark::DoNotOptimize(page.provider->parseRequest(page.json));
}

void BM_ReadJson(benchmark::State &state, const Page &(*page)())
{
    for (auto _ : state)
        readJson(page());
    state.SetBytesProcessed(state.iterations() * page().bytes.size());
}

// Mapping the answer once it has been read (the client reads, then maps, on its background thread).
void BM_MapPage(benchmark::State &state, const Page &(*page)())
{
    for (auto _ : state)
        mapPage(page());
    state.counters["ratio_to_read"] = secondsPerRun([&] { mapPage(page()); }, 50)
                                      / secondsPerRun([&] { readJson(page()); }, 50);
}

} // namespace

BENCHMARK_CAPTURE(BM_ReadJson, pins_100, pins)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MapPage, pins_100, pins)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadJson, graph_posts_25, posts)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MapPage, graph_posts_25, posts)->Unit(benchmark::kMicrosecond);
APP_BENCHMARK_MAIN();
