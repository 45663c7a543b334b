// The shop grid's product tiles (two columns of picture, name and price, every other one on sale)
// scrolled from end to end: the work of each frame. Compare its median with bench_collectionview's
// post list run on the same machine.
#include "AppBenchmarkMain.h"
#include "ListScrolling.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "shop/screens/ProductCell.h"
#include "shop/screens/WooCommerceViewController.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

using platform::CollectionView;
using platform::CollectionViewCell;
using platform::IndexPath;

namespace {

// Generates product records, shows them as tiles in a collection view and scrolls it end to end,
// recording each frame. makeProducts fills the records that ProductGrid serves to its own
// CollectionView as both data source and delegate: each dequeued ProductCell is given its product
// and configured, and each tile is sized from the viewport width. scrollProductTiles builds the
// grid, then a ListScrolling::Recorder scrolls it on each iteration and reports into the benchmark
// state.
QList<std::shared_ptr<WooProduct>> makeProducts(int count)
{
    QList<std::shared_ptr<WooProduct>> products;
    for (int i = 0; i < count; ++i) {
        auto product = std::make_shared<WooProduct>();
        product->id = i + 1;
        product->name = QStringLiteral("Salt hoodie %1").arg(i);
        product->priceAmount = Money(800 + i % 500);
        // Odd items carry a regular price of 2000 above their price, which tops out at 1299, so
        // they read as on sale; even items repeat the price. Example: i = 3 gives 803 against
        // 2000, i = 4 gives 804 against 804.
        product->regularPriceAmount = Money(i % 2 ? 2000 : 800 + i % 500);
        products.append(product);
    }
    return products;
}

class ProductGrid : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    explicit ProductGrid(QList<std::shared_ptr<WooProduct>> records)
        : products(std::move(records))
    {
        view.registerCell(ProductCell::identifier, [] { return new ProductCell; });
        view.collectionViewLayout().setMinimumLineSpacing(1);
        view.collectionViewLayout().setMinimumInteritemSpacing(1);
        ListScrolling::show(view, this, this);
    }

    int numberOfItemsInSection(CollectionView *, int) override { return int(products.size()); }
    CollectionViewCell *cellForItemAt(CollectionView *collection, const IndexPath &indexPath) override
    {
        auto *cell = collection->dequeueReusableCellAs<ProductCell>(ProductCell::identifier, indexPath);
        cell->product = products.at(indexPath.item);
        cell->configure();
        return cell;
    }
    // Tiles are 1.5 times as tall as wide, both floored: a width of 194.5 gives 194 by 291.
    std::optional<QSize> sizeForItemAt(CollectionView *collection, const IndexPath &) override
    {
        const double width = WooCommerceViewController::cellWidth(collection->viewport()->width());
        return QSize(int(std::floor(width)), int(std::floor(width * 1.5)));
    }

    QList<std::shared_ptr<WooProduct>> products;
    CollectionView view;
};

void scrollProductTiles(benchmark::State &state)
{
    // The item count comes from the registered argument, 10000.
    ProductGrid grid(makeProducts(int(state.range(0))));
    ListScrolling::Recorder recorder(grid.view);
    for (auto _ : state)
        recorder.scrollEndToEnd();
    recorder.report(state);
}
BENCHMARK(scrollProductTiles)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

APP_BENCHMARK_MAIN()
