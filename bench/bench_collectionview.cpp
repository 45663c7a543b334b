// A list of measured text cells scrolled from end to end: the work of each frame (moving the
// visible cells, filling the ones that come in, painting the viewport), how many cell widgets the
// list holds, and how much more memory 10,000 items take than 100.
#include "AppBenchmarkMain.h"
#include "ListScrolling.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/list/SizingHelper.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;

namespace {

// Posts of varied title lengths, so cells have different heights.
QList<std::shared_ptr<WPPost>> makePosts(int count)
{
    const QString words = QStringLiteral("Breaking news from the city council about the new tram line and its stops ");
    QList<std::shared_ptr<WPPost>> posts;
    for (int i = 0; i < count; ++i) {
        auto post = std::make_shared<WPPost>();
        post->title = QStringLiteral("%1. ").arg(i) + words.left(20 + (i * 37) % words.size());
        post->date = QStringLiteral("3/5/24, 2:07:09 PM");
        posts.append(post);
    }
    return posts;
}

class PostList : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    explicit PostList(QList<std::shared_ptr<WPPost>> records)
        : posts(std::move(records))
    {
        view.registerCell(PostCellText::identifier, [] { return new PostCellText; });
        view.collectionViewLayout().setMinimumLineSpacing(1);
        ListScrolling::show(view, this, this);
    }

    int numberOfItemsInSection(CollectionView *, int) override { return int(posts.size()); }
    CollectionViewCell *cellForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        auto *cell = collection->dequeueReusableCellAs<PostCellText>(PostCellText::identifier, indexPath);
        cell->setPost(posts.at(indexPath.item));
        return cell;
    }
    std::optional<QSize> sizeForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        return sizing.cellSize(indexPath, PostCellText::identifier, collection->viewport()->width(),
                               [this](CollectionViewCell *cell, const IndexPath &path) {
                                   static_cast<PostCell *>(cell)->setPost(posts.at(path.item));
                               });
    }

    QList<std::shared_ptr<WPPost>> posts;
    SizingHelper sizing;
    CollectionView view;
};

// Heap in use, which unlike the resident size does not keep what earlier work freed.
double heapInUseMegabytes()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void scrollMeasuredTextCells(benchmark::State &state)
{
    PostList list(makePosts(int(state.range(0))));
    ListScrolling::measure(state, list.view);
}
BENCHMARK(scrollMeasuredTextCells)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap the list (sizes, layout, cells) takes for 10,000 items beyond what it takes for 100, each
// scrolled end to end. The records themselves are counted apart: they are the data, not the list.
void memoryGrowth(benchmark::State &state)
{
    for (auto _ : state) {
        double listSmall = 0;
        double listLarge = 0;
        double records = 0;
        for (int count : {100, 10000}) {
            const double before = heapInUseMegabytes();
            QList<std::shared_ptr<WPPost>> posts = makePosts(count);
            const double withRecords = heapInUseMegabytes();
            PostList list(std::move(posts));
            ListScrolling::Recorder(list.view).scrollEndToEnd();
            const double listOnly = heapInUseMegabytes() - withRecords;
            (count == 100 ? listSmall : listLarge) = listOnly;
            if (count == 10000)
                records = withRecords - before;
        }
        state.counters["list_growth_MB"] = listLarge - listSmall;
        state.counters["records_10000_MB"] = records;
    }
}
BENCHMARK(memoryGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

APP_BENCHMARK_MAIN()
