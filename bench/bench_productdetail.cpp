// Opening a product's detail screen offscreen for a product with a 50 KB description and 30 detail
// rows, beside the yardstick of reading the same two HTML texts into text documents and laying
// them out at the same width. "ratio_to_html" is the screen's time over the yardstick's; the goal
// is under 2.
#include "AppBenchmarkMain.h"
#include "ReadingRatio.h"
#include "app/TabNavigationController.h"
#include "shop/screens/HtmlTextLabel.h"
#include "shop/screens/ProductDetailPage.h"
#include "shop/screens/ProductDetailViewController.h"

#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int descriptionBytes = 50 * 1024;
constexpr int detailRows = 30;
constexpr int runs = 5;

std::shared_ptr<WooProduct> makeProduct()
{
    auto product = std::make_shared<WooProduct>();
    product->name = u"Knitted fisherman's hat"_s;
    const QString paragraph = u"<p>The ribbed watch cap the <b>trawler crews</b> wear, knitted on the island from "
                              "undyed and madder-red wool. Turn the brim up twice for a close fit.</p>\n"_s;
    QString description;
    while (description.size() < descriptionBytes)
        description += paragraph;
    product->productDescription = description;
    QList<WooProductAttribute> attributes;
    for (int row = 0; row < detailRows; ++row) {
        WooProductAttribute attribute;
        attribute.name = u"Attribute %1"_s.arg(row);
        attribute.options = QStringList{u"Navy"_s, u"Red"_s, u"Grey"_s};
        attributes.append(attribute);
    }
    product->attributes = attributes;
    product->averageRating = u"4.50"_s;
    product->ratingCount = 31;
    return product;
}

// A tab's stack on a phone-sized window, over whose root the screen opens.
class Tab
{
public:
    Tab()
    {
        m_tab.setViewControllers({new platform::ViewController});
        m_tab.view()->resize(390, 844);
        m_tab.view()->show();
        QCoreApplication::processEvents();
    }

    // Pushes the screen, lets it load and lay out, and gives the description's width.
    int open(const std::shared_ptr<WooProduct> &product)
    {
        auto *detail = new ProductDetailViewController;
        detail->product = product;
        m_tab.pushViewController(detail, false);
        detail->loadViewIfNeeded();
        QCoreApplication::processEvents();
        const int width = detail->page()->descriptionLabel()->contentsRect().width();
        delete m_tab.popViewController(false);
        return width;
    }

private:
    TabNavigationController m_tab;
};

// The yardstick: both texts read and laid out at the labels' width.
void readHtml(const std::shared_ptr<WooProduct> &product, int width)
{
    for (const QString &html : {ProductDetailViewController::htmlStyle + *product->productDescription,
                                ProductDetailViewController::detailsHtml(*product)}) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setHtml(html);
        document.setTextWidth(width);
        benchmark::DoNotOptimize(document.size());
    }
}

void openProductDetail(benchmark::State &state)
{
    const auto product = makeProduct();
    Tab tab;
    const int width = tab.open(product);
    for (auto _ : state)
        tab.open(product);
    state.counters["ratio_to_html"] = ReadingRatio::secondsPerRun([&] { tab.open(product); }, runs)
                                      / ReadingRatio::secondsPerRun([&] { readHtml(product, width); }, runs);
}
BENCHMARK(openProductDetail)->Unit(benchmark::kMillisecond)->Iterations(5);

void readProductHtml(benchmark::State &state)
{
    const auto product = makeProduct();
    const int width = Tab().open(product);
    for (auto _ : state)
        readHtml(product, width);
}
BENCHMARK(readProductHtml)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

APP_BENCHMARK_MAIN()
