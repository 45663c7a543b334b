// Reading a page of 50 SoundCloud tracks, compared with reading the same bytes as JSON (goal:
// under 3 times reading); and a list of 10,000 tracks scrolled from end to end in the audio tabs'
// cells, each measured once through the sizing helper (goal: a median frame's work under 8 ms).
#include "AppBenchmarkMain.h"
#include "CachedPictures.h"
#include "ListScrolling.h"
#include "ReadingRatio.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/list/SizingHelper.h"
#include "listkit/records/SoundCloudSong.h"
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

QByteArray tracksPage(int tracks)
{
    const QJsonObject sample =
        QJsonDocument::fromJson(FixtureServer::fixture(u"media/soundcloud/tracks_10.json"_s)).object();
    const QJsonArray samples = sample["collection"_L1].toArray();
    QJsonArray collection;
    for (int index = 0; index < tracks; ++index) {
        QJsonObject track = samples.at(index % samples.size()).toObject();
        track.insert("id"_L1, 5000 + index);
        track.insert("title"_L1, u"%1 %2"_s.arg(track["title"_L1].toString()).arg(index));
        collection.append(track);
    }
    QJsonObject answer = sample;
    answer.insert("collection"_L1, collection);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

const QByteArray &page()
{
    static const QByteArray bytes = tracksPage(50);
    return bytes;
}

void BM_ReadJson(benchmark::State &state)
{
    ReadingRatio::measureReading(state, page());
}

// What the client does with a tracks answer's body: read it (a bare value counts) and make the
// tracks.
void readAndParse()
{
    benchmark::DoNotOptimize(SoundCloudSong::parseTracks(*JsonRead::document(page())));
}

void BM_ParseTracks(benchmark::State &state)
{
    ReadingRatio::measureAgainstReading(state, page(), 50, readAndParse, 200);
}

// Tracks as a SoundCloud list gives them, every fifth without artwork (a text cell), the artwork
// taken from a few cached pictures.
QList<std::shared_ptr<SoundCloudSong>> makeTracks(int count, const CachedPictures &artwork)
{
    QList<std::shared_ptr<SoundCloudSong>> tracks;
    for (int index = 0; index < count; ++index) {
        auto track = std::make_shared<SoundCloudSong>();
        track->title = u"%1. Harbour recording with a longer title"_s.arg(index).left(18 + index % 30);
        track->userName = u"Saltmere Radio"_s;
        track->duration = 60000 + index * 1000;
        if (index % 5 != 0)
            track->artWorkURL = artwork.address(index);
        tracks.append(track);
    }
    return tracks;
}

// The audio grid at phone width: compact cells for tracks with artwork, text cells for the rest,
// every size measured on a prototype by the sizing helper.
class TrackList : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    explicit TrackList(QList<std::shared_ptr<SoundCloudSong>> records)
        : tracks(std::move(records))
    {
        view.registerCell(PostCellCompact::identifier, [] { return new PostCellCompact; });
        view.registerCell(PostCellText::identifier, [] { return new PostCellText; });
        view.collectionViewLayout().setMinimumLineSpacing(1);
        ListScrolling::show(view, this, this);
    }

    QString identifier(const IndexPath &indexPath) const
    {
        return tracks.at(indexPath.item)->artWorkURL ? PostCellCompact::identifier : PostCellText::identifier;
    }
    int numberOfItemsInSection(CollectionView *, int) override { return int(tracks.size()); }
    CollectionViewCell *cellForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        auto *cell = collection->dequeueReusableCellAs<PostCell>(identifier(indexPath), indexPath);
        cell->setAudio(tracks.at(indexPath.item));
        return cell;
    }
    std::optional<QSize> sizeForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        return sizing.cellSize(indexPath, identifier(indexPath), collection->viewport()->width(),
                               [this](CollectionViewCell *cell, const IndexPath &path) {
                                   static_cast<PostCell *>(cell)->setAudio(tracks.at(path.item));
                               });
    }

    QList<std::shared_ptr<SoundCloudSong>> tracks;
    SizingHelper sizing;
    CollectionView view;
};

void scrollTracks(benchmark::State &state)
{
    FixtureServer server;
    const CachedPictures artwork(server, u"/artwork"_s, 8, {100, 100});
    TrackList list(makeTracks(int(state.range(0)), artwork));
    ListScrolling::measure(state, list.view);
    state.counters["artwork_fetches"] = artwork.fetchesSinceCached();
}

} // namespace

BENCHMARK(BM_ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTracks)->Unit(benchmark::kMicrosecond);
BENCHMARK(scrollTracks)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

APP_BENCHMARK_MAIN()
