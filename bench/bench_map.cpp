// Reading a large GeoJSON layer, and the map's frame work while panning a busy layer over tiles
// already loaded.
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "PngBytes.h"
#include "platform/geo/GeoJsonParser.h"
#include "platform/geo/GeoJsonRenderer.h"
#include "platform/geo/MapView.h"
#include "platform/geo/WebMercator.h"
#include "platform/network/ImageLoader.h"

#include <QJsonDocument>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// About 2 MB: lines of many coordinates, with a few properties each.
QByteArray coordinateHeavyLayer(int lines, int pointsPerLine)
{
    QByteArray json = R"({"type":"FeatureCollection","features":[)";
    for (int line = 0; line < lines; ++line) {
        json += line ? "," : "";
        json += R"({"type":"Feature","properties":{"name":"Line )" + QByteArray::number(line)
            + R"(","rank":)" + QByteArray::number(line) + R"(},"geometry":{"type":"LineString","coordinates":[)";
        for (int point = 0; point < pointsPerLine; ++point) {
            json += point ? "," : "";
            json += "[" + QByteArray::number(4.8 + point * 1e-4 + line * 1e-6, 'f', 6) + ","
                + QByteArray::number(52.3 + line * 1e-4, 'f', 6) + "]";
        }
        json += "]}}";
    }
    return json + "]}";
}

const QByteArray &largeLayer()
{
    static const QByteArray layer = coordinateHeavyLayer(250, 400);
    return layer;
}

void parseGeoJsonLayer(benchmark::State &state)
{
    for (auto _ : state) {
        platform::GeoJsonParser parser(largeLayer());
        parser.parse();
        benchmark::DoNotOptimize(parser.features().size());
    }
    state.SetBytesProcessed(state.iterations() * largeLayer().size());
}
BENCHMARK(parseGeoJsonLayer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor the parser is held to: only reading the same bytes into a JSON document.
void readWithQJsonDocument(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(largeLayer()).isNull());
    state.SetBytesProcessed(state.iterations() * largeLayer().size());
}
BENCHMARK(readWithQJsonDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 2,000 features (points, short lines and small areas) around one city.
QByteArray busyLayer()
{
    QByteArray json = R"({"type":"FeatureCollection","features":[)";
    for (int i = 0; i < 2000; ++i) {
        const double lon = 4.80 + (i % 50) * 0.004;
        const double lat = 52.33 + (i / 50) * 0.002;
        const QByteArray at = "[" + QByteArray::number(lon, 'f', 5) + "," + QByteArray::number(lat, 'f', 5) + "]";
        const QByteArray near = "[" + QByteArray::number(lon + 0.002, 'f', 5) + "," + QByteArray::number(lat + 0.001, 'f', 5) + "]";
        const QByteArray side = "[" + QByteArray::number(lon + 0.002, 'f', 5) + "," + QByteArray::number(lat, 'f', 5) + "]";
        json += i ? "," : "";
        if (i % 3 == 0)
            json += R"({"type":"Feature","properties":{"name":"P"},"geometry":{"type":"Point","coordinates":)" + at + "}}";
        else if (i % 3 == 1)
            json += R"({"type":"Feature","geometry":{"type":"LineString","coordinates":[)" + at + "," + near + "]}}";
        else
            json += R"({"type":"Feature","geometry":{"type":"Polygon","coordinates":[[)" + at + "," + near + "," + side
                + "," + at + "]]}}";
    }
    return json + "]}";
}

void panBusyLayerOverCachedTiles(benchmark::State &state)
{
    FixtureServer server;
    const QByteArray tile = pngBytes(Qt::lightGray, {256, 256});
    constexpr int zoom = 13;
    const QPointF centre = platform::WebMercator::worldPoint({52.37, 4.90}, zoom) / platform::WebMercator::tileSize;
    for (int x = int(centre.x()) - 4; x <= int(centre.x()) + 4; ++x) {
        for (int y = int(centre.y()) - 4; y <= int(centre.y()) + 4; ++y)
            server.route(u"/t/%1/%2/%3.png"_s.arg(zoom).arg(x).arg(y), tile, 200, "image/png");
    }
    platform::MapView map;
    map.resize(600, 600);
    map.setTileUrlTemplate(server.base() + u"/t/{z}/{x}/{y}.png"_s);
    map.setCamera({{52.37, 4.90}, zoom});
    map.show();
    platform::GeoJsonParser parser(busyLayer());
    parser.parse();
    platform::GeoJsonRenderer(&map, parser.features()).render();

    // One pan back and forth; the first one, outside the timing, loads the tiles it crosses.
    const auto panTo = [&map](int step) {
        const double phase = std::sin(step * 0.05);
        map.setCamera({{52.37 + phase * 0.01, 4.90 + phase * 0.02}, zoom});
        map.repaint();
    };
    for (int step = 0; step < 126; ++step) {
        panTo(step);
        if (!QTest::qWaitFor([] { return platform::ImageLoader::isIdle(); }, 5000))
            state.SkipWithError("the tiles did not load");
        QCoreApplication::processEvents();
    }
    int step = 0;
    for (auto _ : state)
        panTo(step++);
}
BENCHMARK(panBusyLayerOverCachedTiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

APP_BENCHMARK_MAIN();
