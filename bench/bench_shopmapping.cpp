// Reading and mapping a page of 100 products of the shop as its client does (the body read as JSON,
// each object into a shared product), side by side with reading the same bytes with QJsonDocument.
// Goal: under 3 times reading.
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "ReadingRatio.h"
#include "platform/json/JsonRead.h"
#include "shop/api/WooAPI.h"
#include "shop/models/WooProduct.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kProducts = 100;

// A page as a shop sends it: the sample product, each copy with its own id, name, slug, prices and dates.
QByteArray productPage()
{
    const QJsonObject sample = QJsonDocument::fromJson(FixtureServer::fixture(u"shop/product.json"_s)).object();
    QJsonArray page;
    for (int index = 0; index < kProducts; ++index) {
        QJsonObject product = sample;
        product.insert(u"id"_s, 1000 + index);
        product.insert(u"name"_s, u"Harbour print no. %1"_s.arg(index));
        product.insert(u"slug"_s, u"harbour-print-%1"_s.arg(index));
        product.insert(u"price"_s, u"%1.90"_s.arg(10 + index % 40));
        product.insert(u"date_created"_s, u"2023-04-%1T10:15:03"_s.arg(1 + index % 28, 2, 10, QLatin1Char('0')));
        page.append(product);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

const QByteArray &page()
{
    static const QByteArray bytes = productPage();
    return bytes;
}

void readAndMap()
{
    auto products = WooAPI::recordsIn<WooProduct>(*JsonRead::document(page()));
    benchmark::DoNotOptimize(products);
}

void BM_ReadJson(benchmark::State &state)
{
    ReadingRatio::measureReading(state, page());
}

void BM_ReadAndMapProducts(benchmark::State &state)
{
    ReadingRatio::measureAgainstReading(state, page(), kProducts, readAndMap, 100);
}

} // namespace

BENCHMARK(BM_ReadJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndMapProducts)->Unit(benchmark::kMicrosecond);

APP_BENCHMARK_MAIN()
