// Mapping a page of 100 posts of a site's REST API (with embedded author and featured media) into
// post records, compared with reading the same bytes as JSON. Goal: mapping under 3 times reading.
#include "FixtureServer.h"
#include "ReadingRatio.h"
#include "articles/wordpress/RestApiProvider.h"
#include "platform/json/JsonRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

QByteArray restPage(int posts)
{
    const QJsonArray sample =
        QJsonDocument::fromJson(FixtureServer::fixture("articles/wordpress/rest_posts.json")).array();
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

const QJsonValue &readPage()
{
    static const QJsonValue json = *JsonRead::document(page());
    return json;
}

void mapPage()
{
    benchmark::DoNotOptimize(RestApiProvider().parseRequest(readPage(), RecordType::Post));
}

void BM_ReadJson(benchmark::State &state)
{
    ReadingRatio::measureReading(state, page());
}

// Mapping the answer once it has been read (the client reads, then maps, on its background thread).
void BM_MapRestPage(benchmark::State &state)
{
    ReadingRatio::measureAgainstReading(state, page(), 100, mapPage, 50);
}

} // namespace

BENCHMARK(BM_ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapRestPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
