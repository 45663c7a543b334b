// Mapping a page of 50 YouTube search results into videos, alone and together with reading the
// body as the client does, compared with reading the same bytes as JSON (goal: under 3 times
// reading); and a list of 10,000 videos scrolled from end to end (goal: a median frame's work under
// 8 ms), in the full-bleed cells of the video tabs and in the compact cells.
#include "AppBenchmarkMain.h"
#include "CachedPictures.h"
#include "FixtureServer.h"
#include "ListScrolling.h"
#include "ReadingRatio.h"
#include "app/config/Config.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/list/SizingHelper.h"
#include "media/youtube/YoutubePage.h"
#include "platform/json/JsonRead.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;

namespace {

QByteArray youtubePage(int items)
{
    const QJsonObject sample = QJsonDocument::fromJson(FixtureServer::fixture(u"media/youtube/search.json"_s)).object();
    const QJsonObject item = sample["items"_L1].toArray().first().toObject();
    QJsonArray page;
    for (int index = 0; index < items; ++index) {
        QJsonObject numbered = item;
        numbered.insert("id"_L1, QJsonObject{{"kind"_L1, "youtube#video"_L1}, {"videoId"_L1, u"v%1"_s.arg(index)}});
        QJsonObject snippet = numbered["snippet"_L1].toObject();
        snippet.insert("title"_L1, u"Episode %1 of the harbour series"_s.arg(index));
        snippet.insert("publishedAt"_L1, u"2021-03-%1T05:06:07Z"_s.arg(1 + index % 28, 2, 10, QLatin1Char('0')));
        numbered.insert("snippet"_L1, snippet);
        page.append(numbered);
    }
    QJsonObject answer = sample;
    answer.insert("items"_L1, page);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

const QByteArray &page()
{
    static const QByteArray bytes = youtubePage(50);
    return bytes;
}

// Read once, as the client reads it once per request.
const QString &webRoot()
{
    static const QString root = Config::youtubeWebRoot();
    return root;
}

void mapPage()
{
    static const QJsonValue answer = *JsonRead::document(page());
    benchmark::DoNotOptimize(YoutubePage::fromAnswer(answer, webRoot()));
}

// What the client does with an answer's body: read it (a bare value counts), then map it.
void readAndMap()
{
    benchmark::DoNotOptimize(YoutubePage::fromAnswer(*JsonRead::document(page()), webRoot()));
}

void BM_ReadJson(benchmark::State &state)
{
    ReadingRatio::measureReading(state, page());
}

void BM_MapYoutubePage(benchmark::State &state)
{
    ReadingRatio::measureAgainstReading(state, page(), 50, mapPage, 200);
}

void BM_ReadAndMapYoutubePage(benchmark::State &state)
{
    ReadingRatio::measureAgainstReading(state, page(), 50, readAndMap, 200);
}

constexpr int thumbnailCount = 8;

// Videos as a YouTube list gives them, their thumbnails taken from a few pictures on the local
// server (already in the image cache while the list scrolls, as after a first look).
QList<std::shared_ptr<Video>> makeVideos(int count, const FixtureServer &server)
{
    QList<std::shared_ptr<Video>> videos;
    for (int index = 0; index < count; ++index) {
        auto video = std::make_shared<Video>();
        video->youtubeId = u"v%1"_s.arg(index);
        video->title = u"%1. Episode of the harbour series with a longer title"_s.arg(index).left(24 + index % 30);
        video->publishedAt = u"3/4/21 5:06:07 AM"_s;
        video->thumbnails.high.url = server.base() + u"/thumb/%1.png"_s.arg(index % thumbnailCount);
        videos.append(video);
    }
    return videos;
}

// The video grid at phone width: one column of 16:9 full-bleed cells, or compact cells measured
// through the sizing helper.
class VideoList : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    VideoList(QList<std::shared_ptr<Video>> records, const QString &cellIdentifier)
        : videos(std::move(records))
        , identifier(cellIdentifier)
    {
        view.registerCell(PostCellImmersive::identifier, [] { return new PostCellImmersive; });
        view.registerCell(PostCellCompact::identifier, [] { return new PostCellCompact; });
        view.collectionViewLayout().setMinimumLineSpacing(1);
        ListScrolling::show(view, this, this);
    }

    int numberOfItemsInSection(CollectionView *, int) override { return int(videos.size()); }
    CollectionViewCell *cellForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        auto *cell = collection->dequeueReusableCellAs<PostCell>(identifier, indexPath);
        cell->setVideo(videos.at(indexPath.item));
        return cell;
    }
    std::optional<QSize> sizeForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        const int width = collection->viewport()->width();
        if (identifier == PostCellImmersive::identifier)
            return QSize(width, width * 9 / 16);
        return sizing.cellSize(indexPath, identifier, width, [this](CollectionViewCell *cell, const IndexPath &path) {
            static_cast<PostCell *>(cell)->setVideo(videos.at(path.item));
        });
    }

    QList<std::shared_ptr<Video>> videos;
    QString identifier;
    SizingHelper sizing;
    CollectionView view;
};

void scrollVideos(benchmark::State &state, const QString &identifier)
{
    FixtureServer server;
    const CachedPictures thumbnails(server, u"/thumb"_s, thumbnailCount, {480, 360});
    VideoList list(makeVideos(int(state.range(0)), server), identifier);
    ListScrolling::Recorder recorder(list.view);
    for (auto _ : state)
        recorder.scrollEndToEnd();
    recorder.report(state);
    // The pictures come from the image cache: none is fetched while the list scrolls.
    state.counters["thumbnail_fetches"] = thumbnails.fetchesSinceCached();
}

void scrollImmersiveVideoCells(benchmark::State &state)
{
    scrollVideos(state, PostCellImmersive::identifier);
}

void scrollCompactVideoCells(benchmark::State &state)
{
    scrollVideos(state, PostCellCompact::identifier);
}

} // namespace

BENCHMARK(BM_ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapYoutubePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndMapYoutubePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(scrollImmersiveVideoCells)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollCompactVideoCells)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

APP_BENCHMARK_MAIN()
