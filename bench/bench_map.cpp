// Reading a large GeoJSON layer, and the map's frame work while panning a busy layer over tiles
// already loaded; and two very large layers, a 450,000-point layer and a 2,000,000-point line, from
// the answer to the first frame that shows them whole, then panning and zooming, with the memory
// they take (goals: the first frame within 1 s, pan and zoom frames under 16.7 ms at the 99th
// percentile and 8 ms at the median, memory growth under 4 times the answer's size).
#include "AppBenchmarkMain.h"
#include "FixtureServer.h"
#include "FrameTimes.h"
#include "LargeLayers.h"
#include "PngBytes.h"
#include "platform/foundation/Queues.h"
#include "platform/geo/GeoJsonParser.h"
#include "platform/geo/GeoJsonRenderer.h"
#include "platform/geo/MapView.h"
#include "platform/geo/WebMercator.h"
#include "platform/network/ImageLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <malloc.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// About 2 MB: lines of many coordinates, with a few properties each.
QByteArray coordinateHeavyLayer(int lines, int pointsPerLine)
{
    QByteArray json = R"({"type":"FeatureCollection","features":[)";
    for (int line = 0; line < lines; ++line) {
        json += line ? "," : "";
        json += R"({"type":"Feature","properties":{"name":"Line )" + QByteArray::number(line) + R"(","rank":)"
                + QByteArray::number(line) + R"(},"geometry":{"type":"LineString","coordinates":[)";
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
        const QByteArray near = "[" + QByteArray::number(lon + 0.002, 'f', 5) + ","
                                + QByteArray::number(lat + 0.001, 'f', 5) + "]";
        const QByteArray side = "[" + QByteArray::number(lon + 0.002, 'f', 5) + "," + QByteArray::number(lat, 'f', 5)
                                + "]";
        json += i ? "," : "";
        if (i % 3 == 0)
            json += R"({"type":"Feature","properties":{"name":"P"},"geometry":{"type":"Point","coordinates":)" + at
                    + "}}";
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

double residentMegabytes()
{
    // Freed memory goes back to the system first, so that only what is held counts.
    malloc_trim(0);
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Frames as a display paces them: the frame's work is timed, then the main loop runs until the
// next frame is due, handing over what workers finished meanwhile.
class PacedFrames
{
public:
    explicit PacedFrames(platform::MapView &map)
        : m_map(map)
    {
    }

    void frame(const platform::MapCamera &camera)
    {
        QElapsedTimer clock;
        clock.start();
        m_map.setCamera(camera);
        m_map.repaint();
        times.add(double(clock.nsecsElapsed()) / 1e6);
        incomplete += m_map.isFullyDrawn() ? 0 : 1;
        while (clock.elapsed() < frameIntervalMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(frameIntervalMs - clock.elapsed()));
    }

    // Milliseconds until a frame shows everything in view.
    double settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_map.isFullyDrawn() && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            m_map.repaint();
        }
        return double(clock.nsecsElapsed()) / 1e6;
    }

    FrameTimes times;
    int incomplete = 0;

private:
    static constexpr int frameIntervalMs = 16;
    platform::MapView &m_map;
};

// The answer arrives; from there on as the map screen works: the layer parsed on a worker, drawn,
// the camera set to it; frames until one shows all of it. Then a brisk pan and a run of zoom steps
// (half a level, as a wheel notch) in and out again.
void showLargeLayer(benchmark::State &state, const QByteArray &answer, const platform::CoordinateBounds &bounds)
{
    for (auto _ : state) {
        platform::MapView map;
        map.resize(1280, 800);
        map.show();
        QCoreApplication::processEvents();
        const double before = residentMegabytes();
        QElapsedTimer clock;
        clock.start();
        // Held as the map screen holds its parser.
        std::shared_ptr<platform::GeoJsonParser> layer;
        platform::runInBackground<std::shared_ptr<platform::GeoJsonParser>>(
            &map,
            [answer] {
                auto parser = std::make_shared<platform::GeoJsonParser>(answer);
                parser->parse();
                return parser;
            },
            [&](std::shared_ptr<platform::GeoJsonParser> parser) {
                layer = std::move(parser);
                platform::GeoJsonRenderer(&map, layer->features()).render();
                map.moveCamera(platform::CameraUpdate::fitBounds(bounds, QMarginsF(100, 100, 100, 100)));
            });
        while (!layer)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        PacedFrames frames(map);
        frames.settle();
        state.counters["first_frame_ms"] = double(clock.nsecsElapsed()) / 1e6;
        const double afterFirst = residentMegabytes();
        const double answerMegabytes = double(answer.size()) / (1024.0 * 1024.0);
        state.counters["answer_MB"] = answerMegabytes;
        state.counters["growth_MB"] = afterFirst - before;
        state.counters["growth_to_answer"] = (afterFirst - before) / answerMegabytes;

        const platform::MapCamera fitted = map.camera();
        const QPointF centre = platform::WebMercator::worldPoint(fitted.target, fitted.zoom);
        PacedFrames pan(map);
        for (int step = 0; step < 240; ++step) {
            // Across the view and back, 25 points a frame.
            const double offset = 25.0 * (step < 120 ? step : 240 - step);
            pan.frame(
                {platform::WebMercator::coordinate(centre + QPointF(offset, offset * 0.4), fitted.zoom), fitted.zoom});
        }
        pan.times.report(state, "pan_");
        state.counters["pan_frames_incomplete"] = pan.incomplete;

        PacedFrames zoom(map);
        for (int step = 0; step < 80; ++step) {
            // Eight notches in, eight out, five times.
            const int notch = step % 16 < 8 ? step % 16 + 1 : 15 - step % 16;
            zoom.frame({fitted.target, fitted.zoom + notch * 0.5});
        }
        zoom.times.report(state, "zoom_");
        state.counters["zoom_frames_incomplete"] = zoom.incomplete;
        state.counters["zoom_settle_ms"] = zoom.settle();
        state.counters["growth_after_moves_MB"] = residentMegabytes() - before;
    }
}

void largeLayerOf450000Points(benchmark::State &state)
{
    static const QByteArray answer = LargeLayers::namedPoints(450000);
    showLargeLayer(state, answer, LargeLayers::box());
}
BENCHMARK(largeLayerOf450000Points)->Unit(benchmark::kMillisecond)->Iterations(1);

void lineOf2000000Points(benchmark::State &state)
{
    static const QByteArray answer = LargeLayers::surveyLine(2000000);
    showLargeLayer(state, answer, LargeLayers::box());
}
BENCHMARK(lineOf2000000Points)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

APP_BENCHMARK_MAIN();
