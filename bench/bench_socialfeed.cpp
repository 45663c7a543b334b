// A Facebook tab of 10,000 posts (texts of mixed lengths, pictures of mixed aspects, some posts
// without one) loaded from the fixture server and scrolled end to end on a 390x844 phone: the
// work of each frame, and, beside it, how often posts were measured: each once, as measured sizes
// are kept. Goal: median frame under 8 ms.
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "ListScrolling.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "platform/ui/NavigationController.h"
#include "social/feed/SocialCell.h"
#include "social/feed/SocialViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int postCount = 10000;
constexpr int pictureCount = 8;
const QSize phone{390, 844};

// A measuring prototype that counts its measurements.
class CountingCell : public SocialCell
{
public:
    explicit CountingCell(qint64 *measurements)
        : m_measurements(measurements)
    {
        loadsPictures = false;
    }
    int heightForWidth(int width) const override
    {
        ++*m_measurements;
        return SocialCell::heightForWidth(width);
    }

private:
    qint64 *m_measurements;
};

class CountedFeed : public SocialViewController
{
public:
    qint64 measurements = 0;

protected:
    void viewDidLoad() override
    {
        SocialViewController::viewDidLoad();
        sizingHelper().registerPrototype(SocialCell::identifier, [this] { return new CountingCell(&measurements); });
    }
};

// One page of posts without a next page: every fourth without a picture, the others with one of
// a few pictures at one of four aspects, and texts from a line to a paragraph.
QByteArray posts(const QString &base)
{
    const QString words = u"Boats in on the morning tide, the fish market busy by six and the lifeboat crew out for "
                          "their weekly drill past the harbour wall while the gulls watched from the pier. "_s;
    const QList<QSize> aspects{{1200, 900}, {1000, 500}, {800, 800}, {736, 1104}};
    QJsonArray data;
    for (int index = 0; index < postCount; ++index) {
        QJsonObject post{{u"id"_s, u"104958162837_%1"_s.arg(index)},
                         {u"message"_s, words.left(30 + (index * 53) % (2 * words.size()) / 2)},
                         {u"created_time"_s, 1565000000 - index * 600},
                         {u"from"_s, QJsonObject{{u"name"_s, u"Saltmere Harbour"_s}, {u"id"_s, u"104958162837"_s}}},
                         {u"likes"_s, QJsonObject{{u"summary"_s, QJsonObject{{u"total_count"_s, index * 37}}}}},
                         {u"comments"_s, QJsonObject{{u"summary"_s, QJsonObject{{u"total_count"_s, index % 40}}}}}};
        if (index % 4 != 3) {
            const QSize aspect = aspects.at(index % aspects.size());
            const QJsonObject image{{u"src"_s, u"%1/picture-%2.png"_s.arg(base).arg(index % pictureCount)},
                                    {u"width"_s, aspect.width()},
                                    {u"height"_s, aspect.height()}};
            post.insert(u"attachments"_s,
                        QJsonObject{{u"data"_s, QJsonArray{QJsonObject{{u"media"_s, QJsonObject{{u"image"_s, image}}},
                                                                       {u"media_type"_s, u"photo"_s}}}}});
        }
        data.append(post);
    }
    return QJsonDocument(QJsonObject{{u"data"_s, data}}).toJson(QJsonDocument::Compact);
}

void scrollSocialFeed(benchmark::State &state)
{
    FixtureServer server;
    server.route(u"/v4.0/104958162837/posts/"_s, posts(server.base()));
    server.route(u"/v4.0/104958162837/picture"_s, pngBytes(Qt::darkBlue, {88, 88}), 200, "image/png");
    for (int picture = 0; picture < pictureCount; ++picture)
        server.route(u"/picture-%1.png"_s.arg(picture), pngBytes(QColor::fromHsv(picture * 45, 90, 210), {320, 240}),
                     200, "image/png");
    ScopedConfig settings([&server](Config::Settings &changed) { changed.graphApiRoot = server.base(); });

    auto *feed = new CountedFeed;
    feed->provider = 1;
    feed->params = QStringList{u"104958162837"_s, u"BENCH_TOKEN"_s};
    platform::NavigationController navigation(feed);
    navigation.view()->resize(phone);
    navigation.view()->show();
    if (!QTest::qWaitFor([feed] { return feed->items().size() == postCount; }, 60000)) {
        state.SkipWithError("the posts did not load");
        return;
    }
    platform::CollectionView *grid = feed->collectionView();
    grid->layoutIfNeeded();

    ListScrolling::Recorder recorder(*grid);
    for (auto _ : state)
        recorder.scrollEndToEnd();
    recorder.report(state);
    state.counters["posts"] = double(feed->items().size());
    state.counters["measurements"] = double(feed->measurements);
    state.counters["measurements_per_post"] = double(feed->measurements) / double(feed->items().size());
}
BENCHMARK(scrollSocialFeed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

APP_BENCHMARK_MAIN()
