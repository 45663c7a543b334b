// Reading a page of 20 Tumblr photo posts and a page of 20 Flickr photos (wrapped as the service
// sends it) into photos, as the photo client does on its background thread (the body decoded as
// text, then parsed and mapped), beside reading the same bytes with QJsonDocument (goal: under 3
// times reading); and a grid of 10,000 photos with cached thumbnails scrolled from end to end on a
// 390x844 phone (goal: a median frame's work under 8 ms).
#include "AppBenchmarkMain.h"
#include "CachedPictures.h"
#include "FixtureServer.h"
#include "ListScrolling.h"
#include "ReadingRatio.h"
#include "listkit/list/GridMetrics.h"
#include "platform/network/HttpResponse.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "social/photos/FlickrProvider.h"
#include "social/photos/PhotoCell.h"
#include "social/photos/TumblrProvider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;

namespace {

// Items per generated page; also the item count handed to measureAgainstReading and Flickr's
// perpage.
constexpr int pagePhotos = 20;

// The URL carries the id and the size: id "a0b2c3d4e5f6" at 640x480 gives
// ".../a0b2c3d4e5f6/s640x480/tumblr_a0b2c3d4e5f6_640.jpg", because each arg replaces every copy of
// its placeholder.
QJsonObject tumblrSize(const QString &id, int width, int height)
{
    return {{"url"_L1, u"https://64.media.tumblr.com/%1/s%2x%3/tumblr_%1_%2.jpg"_s.arg(id).arg(width).arg(height)},
            {"width"_L1, width},
            {"height"_L1, height}};
}

// A page of Tumblr photo posts with the fields the API sends along.
QByteArray tumblrPage()
{
    QJsonArray posts;
    for (int index = 0; index < pagePhotos; ++index) {
        // The index is spliced into the id, so index 12 gives "a12b2c3d4e5f6" and no two posts
        // share image URLs.
        const QString id = u"a%1b2c3d4e5f6"_s.arg(index);
        QJsonArray altSizes;
        // Eight alternative sizes from 1280x960 down to a 75x75 square, with the original size
        // given separately.
        for (const auto &[width, height] :
             {std::pair{1280, 960}, {640, 480}, {540, 405}, {500, 375}, {400, 300}, {250, 188}, {100, 75}, {75, 75}})
            altSizes.append(tumblrSize(id, width, height));
        const QJsonObject photo{
            {"caption"_L1, ""_L1}, {"original_size"_L1, tumblrSize(id, 1280, 960)}, {"alt_sizes"_L1, altSizes}};
        // Ids fall by 7919 per post, so index 1 gives 742310550892; the same value is sent as a
        // number and as a string.
        const QString postId = QString::number(742310558811LL - index * 7919);
        // Timestamps fall by 86400 seconds, one day, per post.
        posts.append(QJsonObject{
            {"type"_L1, "photo"_L1},
            {"blog_name"_L1, "saltmere-sketchbook"_L1},
            {"id"_L1, postId.toLongLong()},
            {"id_string"_L1, postId},
            {"post_url"_L1, u"https://saltmere-sketchbook.tumblr.com/post/%1/harbour-sketch"_s.arg(postId)},
            {"slug"_L1, "harbour-sketch"_L1},
            {"date"_L1, "2024-03-21 09:00:00 GMT"_L1},
            {"timestamp"_L1, 1711011600 - index * 86400},
            {"state"_L1, "published"_L1},
            {"format"_L1, "html"_L1},
            {"reblog_key"_L1, "Zk3d9QaP"_L1},
            {"tags"_L1, QJsonArray{"harbour"_L1, "sketch"_L1, "watercolour"_L1}},
            {"short_url"_L1, u"https://tmblr.co/Z%1"_s.arg(index)},
            {"summary"_L1, "Quay, 7 a.m."_L1},
            {"note_count"_L1, 12 + index},
            {"caption"_L1,
             "<p><b>Quay, 7 a.m.</b></p><p>The first boats out, drawn from the bench by the harbour office.</p>"_L1},
            {"image_permalink"_L1, u"https://saltmere-sketchbook.tumblr.com/image/%1"_s.arg(postId)},
            {"photos"_L1, QJsonArray{photo}}});
    }
    const QJsonObject blog{
        {"title"_L1, "Saltmere Sketchbook"_L1}, {"name"_L1, "saltmere-sketchbook"_L1}, {"posts"_L1, 180}};
    // The posts sit inside a meta/response envelope whose total of 180 exceeds the 20 posts on
    // this page.
    const QJsonObject answer{{"meta"_L1, QJsonObject{{"status"_L1, 200}, {"msg"_L1, "OK"_L1}}},
                             {"response"_L1,
                              QJsonObject{{"blog"_L1, blog}, {"posts"_L1, posts}, {"total_posts"_L1, 180}}}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// A page of a Flickr gallery with every size the grid asks for, in the service's wrapper.
QByteArray flickrPage()
{
    QJsonArray photos;
    for (int index = 0; index < pagePhotos; ++index) {
        // Ids rise by one per photo; every other field is the same for all photos.
        QJsonObject photo{{"id"_L1, QString::number(53600112340LL + index)},
                          {"owner"_L1, "199827311@N04"_L1},
                          {"secret"_L1, "5a17e000"_L1},
                          {"server"_L1, "65535"_L1},
                          {"farm"_L1, 66},
                          {"title"_L1, "Sunrise, north pier"_L1},
                          {"ispublic"_L1, 1},
                          {"isfriend"_L1, 0},
                          {"isfamily"_L1, 0},
                          {"is_primary"_L1, 0},
                          {"has_comment"_L1, 0},
                          {"pathalias"_L1, "saltmere-club"_L1}};
        // Each suffix adds three keys, so "c" adds url_c, height_c 600 and width_c 800; the URL
        // uses the index rather than the id.
        for (const auto &[suffix, width, height] :
             {std::tuple{"o", 4032, 3024}, {"c", 800, 600}, {"b", 1024, 768}, {"z", 640, 480}}) {
            photo.insert(
                u"url_%1"_s.arg(QLatin1StringView(suffix)),
                u"https://live.staticflickr.com/65535/%1_5a17e000_%2.jpg"_s.arg(index).arg(QLatin1StringView(suffix)));
            photo.insert(u"height_%1"_s.arg(QLatin1StringView(suffix)), height);
            photo.insert(u"width_%1"_s.arg(QLatin1StringView(suffix)), width);
        }
        photos.append(photo);
    }
    const QJsonObject answer{
        {"photos"_L1,
         QJsonObject{
             {"page"_L1, 1}, {"pages"_L1, 9}, {"perpage"_L1, pagePhotos}, {"total"_L1, 170}, {"photo"_L1, photos}}},
        {"stat"_L1, "ok"_L1}};
    // The JSONP wrapper means the body as a whole is not a JSON document.
    return "jsonFlickrApi(" + QJsonDocument(answer).toJson(QJsonDocument::Compact) + ")";
}

// A 200 response whose Content-Type declares UTF-8 JSON; only status, body and headers are set.
platform::HttpResponse answerOf(const QByteArray &body)
{
    platform::HttpResponse response;
    response.statusCode = 200;
    response.body = body;
    response.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    return response;
}

const platform::HttpResponse &tumblrAnswer()
{
    // Built once on first use and shared by the read and map benchmarks, so both work on identical
    // bytes.
    static const platform::HttpResponse answer = answerOf(tumblrPage());
    return answer;
}

const platform::HttpResponse &flickrAnswer()
{
    static const platform::HttpResponse answer = answerOf(flickrPage());
    return answer;
}

void BM_ReadTumblrJson(benchmark::State &state)
{
    // The QJsonDocument yardstick on exactly the body BM_MapTumblrPage maps.
    ReadingRatio::measureReading(state, tumblrAnswer().body);
}

void BM_MapTumblrPage(benchmark::State &state)
{
    const QStringList params{u"saltmere-sketchbook"_s};
    // The timed work builds a fresh provider and decodes the body with text() each pass, so
    // decoding counts against the mapper.
    ReadingRatio::measureAgainstReading(
        state, tumblrAnswer().body, pagePhotos,
        [&] { benchmark::DoNotOptimize(TumblrProvider().parseRequest(params, tumblrAnswer().text())); }, 200);
}

// The yardstick reads the object inside the wrapper: QJsonDocument cannot read the wrapper itself.
void BM_ReadFlickrJson(benchmark::State &state)
{
    // "jsonFlickrApi(" is 14 characters and the closing ")" one more, so mid(14, size - 15) leaves
    // the bare object; being static, it is cut once.
    static const QByteArray inside = flickrAnswer().body.mid(14, flickrAnswer().body.size() - 15);
    ReadingRatio::measureReading(state, inside);
}

void BM_MapFlickrPage(benchmark::State &state)
{
    static const QByteArray inside = flickrAnswer().body.mid(14, flickrAnswer().body.size() - 15);
    const QStringList params{u"72157722180045617"_s, u"gallery"_s};
    // The comparison uses the unwrapped bytes, while the mapper is given the full wrapped text and
    // must handle the wrapper itself.
    ReadingRatio::measureAgainstReading(
        state, inside, pagePhotos,
        [&] { benchmark::DoNotOptimize(FlickrProvider().parseRequest(params, flickrAnswer().text())); }, 200);
}

// Only eight distinct thumbnail URLs exist; photos cycle through them by index % 8, so photo 9
// uses /thumb/1.png.
constexpr int thumbnailCount = 8;
constexpr QSize phone{390, 844};

// The photo grid's cells and sizes: square thumbnails, three columns on a phone.
class PhotoGrid : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    // Every photo gets the same address for both of its fields; the cell factory is registered and
    // the metrics applied before the grid is shown.
    PhotoGrid(int count, const FixtureServer &server)
    {
        for (int index = 0; index < count; ++index) {
            const QString address = server.base() + u"/thumb/%1.png"_s.arg(index % thumbnailCount);
            photos.append(Photo{address, address});
        }
        metrics.estimateWidth = 125;
        view.registerCell(PhotoCell::identifier, [] { return new PhotoCell; });
        metrics.applyTo(view.collectionViewLayout());
        ListScrolling::show(view, this, this, phone);
    }

    // One count is returned whatever the section.
    int numberOfItemsInSection(CollectionView *, int) override { return int(photos.size()); }
    CollectionViewCell *cellForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        // Cells come from the reuse pool, so the photo must be set on every call, not only when a
        // cell is new.
        auto *cell = collection->dequeueReusableCellAs<PhotoCell>(PhotoCell::identifier, indexPath);
        cell->setPhoto(photos.at(indexPath.item));
        return cell;
    }
    // Every cell is the same square, its side taken from the metrics for the view's current width;
    // the index is ignored.
    std::optional<QSize> sizeForItemAt(CollectionView *collection, const IndexPath &) override
    {
        const int side = metrics.cellWidth(collection);
        return QSize(side, side);
    }

    // The view is declared last, so it is built after the photos and metrics and destroyed before
    // them.
    QList<Photo> photos;
    GridMetrics metrics;
    CollectionView view;
};

void BM_ScrollPhotoGrid(benchmark::State &state)
{
    FixtureServer server;
    // The thumbnail fixture is set up before the grid exists, at 640x480.
    const CachedPictures thumbnails(server, u"/thumb"_s, thumbnailCount, {640, 480});
    // Arg(10000) arrives as state.range(0), the number of photos.
    PhotoGrid grid(int(state.range(0)), server);
    ListScrolling::Recorder recorder(grid.view);
    // Each iteration scrolls the whole grid, first cell to last.
    for (auto _ : state)
        recorder.scrollEndToEnd();
    recorder.report(state);
    // The pictures come from the image cache: none is fetched while the grid scrolls.
    state.counters["thumbnail_fetches"] = thumbnails.fetchesSinceCached();
}

} // namespace

// Page mapping is reported in microseconds; the scroll in milliseconds.
BENCHMARK(BM_ReadTumblrJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapTumblrPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFlickrJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFlickrPage)->Unit(benchmark::kMicrosecond);
// Exactly three end-to-end scrolls over 10,000 photos.
BENCHMARK(BM_ScrollPhotoGrid)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

APP_BENCHMARK_MAIN()
