/*
 * Checks MapView's projection between coordinates and points, fitting the camera to bounds, wheel
 * and drag input, taps reported to a delegate, drawing a large line off the main thread, and
 * loading tiles from a FixtureServer through ImageLoader's caches. shownMap creates a shown square
 * view with a chosen camera. init clears the memory cache and the server log before each test, so
 * each test sees only the requests its own map makes.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/geo/InfoWindow.h"
#include "platform/geo/MapView.h"
#include "platform/geo/MapViewDelegate.h"
#include "platform/geo/Marker.h"
#include "platform/geo/Polyline.h"
#include "platform/network/ImageLoader.h"
#include "platform/services/MapsKey.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

// Records each callback as "kind title", in the order the map calls them. didTapMarker returns
// handlesMarkers, and returning true keeps the tapped marker from being selected.
class DelegateRecorder : public MapViewDelegate
{
public:
    bool didTapMarker(MapView *, Marker *marker) override
    {
        events << u"marker "_s + marker->title;
        return handlesMarkers;
    }
    void didTapInfoWindowOf(MapView *, Marker *marker) override { events << u"window "_s + marker->title; }
    void didCloseInfoWindowOf(MapView *, Marker *marker) override { events << u"closed "_s + marker->title; }
    void didTapOverlay(MapView *, Overlay *overlay) override { events << u"overlay "_s + overlay->title; }

    QStringList events;
    bool handlesMarkers = false;
};

std::shared_ptr<Marker> marker(const QString &title, const Coordinate &position)
{
    auto made = std::make_shared<Marker>(position);
    made->title = title;
    return made;
}

void click(MapView &map, const QPointF &point)
{
    // mouseClick takes integer points, so the point is rounded.
    QTest::mouseClick(&map, Qt::LeftButton, {}, point.toPoint());
}

QColor colourAt(MapView &map, const QPoint &point)
{
    // Renders the whole widget and reads one pixel of the result.
    return map.grab().toImage().pixelColor(point);
}

} // namespace

class MapViewTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every test, so replies to an earlier test's tile requests may still arrive later.
    FixtureServer server;

    // The defaults give a 600 by 600 view centred on 0,0 at zoom 2; the camera target lands at
    // (300,300).
    std::unique_ptr<MapView> shownMap(const MapCamera &camera = {{0, 0}, 2}, int size = 600)
    {
        auto map = std::make_unique<MapView>();
        map->resize(size, size);
        map->setCamera(camera);
        map->show();
        return map;
    }

private Q_SLOTS:
    void init()
    {
        ImageLoader::clearMemoryCache();
        server.clearLog();
    }

    void mapsPointsBothWays()
    {
        const auto map = shownMap({{48.85, 2.35}, 12.5});
        // The camera target is drawn at the centre of the 600 by 600 view.
        QCOMPARE(map->pointForCoordinate({48.85, 2.35}), QPointF(300, 300));
        const Coordinate back = map->coordinateForPoint(map->pointForCoordinate({48.9, 2.2}));
        QVERIFY(qAbs(back.latitude - 48.9) < 1e-9 && qAbs(back.longitude - 2.2) < 1e-9);
    }

    void fitsBoundsInsideTheInsets()
    {
        const auto map = shownMap();
        CoordinateBounds bounds;
        for (const Coordinate &point : {Coordinate{52.5, 13.4}, Coordinate{48.1, 11.6}, Coordinate{53.55, 9.99}})
            bounds.include(point);
        // Insets of 100 on each side leave a 400 by 400 room, from 100 to 500 on both axes.
        map->moveCamera(CameraUpdate::fitBounds(bounds, QMarginsF(100, 100, 100, 100)));
        const QPointF southWest = map->pointForCoordinate(*bounds.southWest());
        const QPointF northEast = map->pointForCoordinate(*bounds.northEast());
        for (const QPointF &corner : {southWest, northEast}) {
            QVERIFY(corner.x() >= 100 - 1e-6 && corner.x() <= 500 + 1e-6);
            QVERIFY(corner.y() >= 100 - 1e-6 && corner.y() <= 500 + 1e-6);
        }
        // The largest zoom: one side of the box spans the whole room.
        QVERIFY(qAbs(qAbs(northEast.y() - southWest.y()) - 400) < 1e-6
                || qAbs(qAbs(northEast.x() - southWest.x()) - 400) < 1e-6);
    }

    // Bounds holding one point have no extent, so fitting them is limited by maxFitZoom, with the
    // point centred.
    void fitsOnePointAtTheCappedZoom()
    {
        const auto map = shownMap();
        CoordinateBounds bounds;
        bounds.include({-33.86, 151.2});
        map->moveCamera(CameraUpdate::fitBounds(bounds, QMarginsF(100, 100, 100, 100)));
        QCOMPARE(map->camera().zoom, CameraUpdate::maxFitZoom);
        QCOMPARE(map->pointForCoordinate({-33.86, 151.2}), QPointF(300, 300));
    }

    void leavesTheCameraForEmptyBounds()
    {
        const auto map = shownMap({{10, 20}, 5});
        // Default-constructed bounds hold no point, and fitting them leaves the camera unchanged.
        map->moveCamera(CameraUpdate::fitBounds({}, QMarginsF(100, 100, 100, 100)));
        QCOMPARE(map->camera().target, (Coordinate{10, 20}));
        QCOMPARE(map->camera().zoom, 5.0);
    }

    void dragPansAndWheelZoomsAboutTheCursor()
    {
        const auto map = shownMap({{0, 0}, 4});
        const Coordinate underCursor = map->coordinateForPoint(QPointF(450, 150));
        // An angle delta of 240 raises the zoom from 4 to 5, while the coordinate under the cursor
        // at (450,150) stays under it.
        QWheelEvent wheel(QPointF(450, 150), map->mapToGlobal(QPointF(450, 150)), {}, QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &wheel);
        QCOMPARE(map->camera().zoom, 5.0);
        const QPointF after = map->pointForCoordinate(underCursor);
        QVERIFY(qAbs(after.x() - 450) < 1e-6 && qAbs(after.y() - 150) < 1e-6);

        const Coordinate grabbed = map->coordinateForPoint(QPointF(300, 300));
        // The drag ends 80 points right of and 40 points above its start, and the grabbed
        // coordinate follows the cursor there.
        QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(300, 300));
        QTest::mouseMove(map.get(), QPoint(340, 300));
        QTest::mouseMove(map.get(), QPoint(380, 260));
        QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(380, 260));
        const QPointF moved = map->pointForCoordinate(grabbed);
        QVERIFY(qAbs(moved.x() - 380) < 1e-6 && qAbs(moved.y() - 260) < 1e-6);
    }

    void tapsFollowTheHitOrder()
    {
        const auto map = shownMap({{0, 0}, 10});
        DelegateRecorder delegate;
        map->setDelegate(&delegate);
        auto line = std::make_shared<Polyline>(QList<Coordinate>{{0, -1}, {0, 1}});
        line->title = u"line"_s;
        map->addOverlay(line);
        const auto lower = marker(u"lower"_s, {0, 0});
        const auto upper = marker(u"upper"_s, {0, 0});
        upper->snippet = u"<b>not bold</b> and a snippet long enough to wrap over more than one line"_s;
        // upper is added after lower, so at the same position it lies on top and wins the hit
        // test.
        map->addOverlay(lower);
        map->addOverlay(upper);

        // Ten points above the shared anchor lies inside both pins.
        click(*map, QPointF(300, 290)); // on both pins: the topmost wins
        QCOMPARE(delegate.events, QStringList{u"marker upper"_s});
        QCOMPARE(map->selectedMarker(), upper.get());

        click(*map, InfoWindow::frame(*upper, *map).center());
        QCOMPARE(delegate.events.last(), u"window upper"_s);

        // Selecting another marker reports that the open window closed, without waiting for a tap.
        map->setSelectedMarker(lower.get()); // another marker closes the window at once
        QCOMPARE(delegate.events.last(), u"closed upper"_s);

        click(*map, QPointF(150, 300)); // on the line, off the pins
        // A tap on the line first closes lower's window, then reports the line, and it clears the
        // selection.
        QCOMPARE(delegate.events.mid(delegate.events.size() - 2), (QStringList{u"closed lower"_s, u"overlay line"_s}));
        QCOMPARE(map->selectedMarker(), nullptr);

        delegate.events.clear();
        click(*map, QPointF(300, 100)); // empty map with no window open: nothing to report
        QVERIFY(delegate.events.isEmpty());
    }

    void delegateCanKeepTheMarkerFromBeingSelected()
    {
        const auto map = shownMap({{0, 0}, 10});
        DelegateRecorder delegate;
        delegate.handlesMarkers = true;
        map->setDelegate(&delegate);
        map->addOverlay(marker(u"pin"_s, {0, 0}));
        click(*map, QPointF(300, 290));
        QCOMPARE(map->selectedMarker(), nullptr);
    }

    void readsAndDrawsALargeLineOffTheMainThread()
    {
        const auto map = shownMap({{0, 0}, 12});
        DelegateRecorder delegate;
        map->setDelegate(&delegate);
        // Across the view and on beyond it in small steps: more than a frame reads at once.
        QList<Coordinate> path;
        // 30001 vertices from longitude -0.2 to 0.2 along the equator, 0.4/30000 apart, so the
        // line runs across the view and beyond it.
        for (int i = 0; i <= 30000; ++i)
            path.append({0, -0.2 + i * 0.4 / 30000});
        auto line = std::make_shared<Polyline>(path);
        line->title = u"long"_s;
        map->addOverlay(line);
        map->repaint();
        // The synchronous repaint finishes without the line; QTRY then waits for the background
        // work to complete.
        QVERIFY(!map->isFullyDrawn()); // the frame went on without it
        QTRY_VERIFY(map->isFullyDrawn());
        QCOMPARE(colourAt(*map, QPoint(100, 300)), line->strokeColor);
        // Three points off the line still counts as a tap on it.
        click(*map, QPointF(500, 303));
        QCOMPARE(delegate.events, QStringList{u"overlay long"_s});
    }

    void paintsVisibleTilesOnly()
    {
        server.route(u"/tiles/2/1/1.png"_s, pngBytes(Qt::blue, {256, 256}), 200, "image/png");
        // At zoom 2 the world is 1024 points wide, so its centre is at 512 and the 400 point view
        // spans 312 to 712, touching tile columns and rows 1 (256 to 511) and 2 (512 to 767).
        // Pixel (100,100) lies at 412, in tile 1/1, which is the one routed blue.
        const auto map = shownMap({{0, 0}, 2}, 400); // a world of 1024 points: tiles 1..2 by 1..2 show
        map->setTileUrlTemplate(server.base() + u"/tiles/{z}/{x}/{y}.png"_s);
        QTRY_COMPARE(colourAt(*map, QPoint(100, 100)), QColor(Qt::blue));
        QVERIFY(waitUntilQuiet());
        // After quiet, exactly those four tiles were requested, and no others.
        QStringList targets = server.targets();
        targets.sort();
        QCOMPARE(targets, (QStringList{u"/tiles/2/1/1.png"_s, u"/tiles/2/1/2.png"_s, u"/tiles/2/2/1.png"_s,
                                       u"/tiles/2/2/2.png"_s}));
    }

    void secondMapReadsTilesFromTheDiskCache()
    {
        server.route(u"/cached/3/4/4.png"_s, pngBytes(Qt::green, {256, 256}), 200, "image/png");
        const auto first = shownMap({{-10, 10}, 3}, 100);
        first->setTileUrlTemplate(server.base() + u"/cached/{z}/{x}/{y}.png"_s);
        QTRY_COMPARE(colourAt(*first, QPoint(50, 50)), QColor(Qt::green));
        // With the memory cache and the request log cleared, the second map can only show green
        // from the disk cache, which the empty target list confirms.
        ImageLoader::clearMemoryCache();
        server.clearLog();

        const auto second = shownMap({{-10, 10}, 3}, 100);
        second->setTileUrlTemplate(first->tileUrlTemplate());
        QTRY_COMPARE(colourAt(*second, QPoint(50, 50)), QColor(Qt::green));
        QVERIFY(server.targets().isEmpty());
    }

    void dropsLoadsOfTilesThatLeftTheView()
    {
        const auto map = shownMap({{0, 0}, 10}, 200);
        map->setTileUrlTemplate(server.base() + u"/fast/{z}/{x}/{y}.png"_s);
        // At zoom 10 the tiles around longitude 0 have x near 512, and their paths match the
        // /fast/10/51 prefix; tiles around longitude 100 lie near x 796.
        map->repaint(); // asks for the tiles around 0,0
        map->setCamera({{40, 100}, 10});
        map->repaint(); // far away before the first loads went out
        QVERIFY(waitUntilQuiet());
        for (const QString &target : server.targets())
            QVERIFY2(!target.startsWith(u"/fast/10/51"_s), qPrintable(target));
    }

    void keepsTheKeyOutOfTheLog()
    {
        LogCapture log;
        // {key} in the template is filled from MapsKey. Providing an empty key afterwards keeps it
        // out of later tests.
        MapsKey::provide(u"s3cret"_s);
        const auto map = shownMap({{0, 0}, 1});
        map->setTileUrlTemplate(server.base() + u"/keyed/{z}/{x}/{y}.png?key={key}"_s);
        // Tiles of the tests before may still arrive: look at this map's own requests only.
        const auto keyedRequest = [this] {
            for (const auto &request : server.requests()) {
                if (request.path.startsWith(u"/keyed/"_s))
                    return std::optional(request);
            }
            return std::optional<FixtureServer::Request>();
        };
        QTRY_VERIFY(keyedRequest());
        QVERIFY(waitUntilQuiet());
        MapsKey::provide({});
        QCOMPARE(keyedRequest()->queryValues(u"key"_s), QStringList{u"s3cret"_s});
        // Makes sure the log holds lines to check, so the loop below cannot pass vacuously.
        QVERIFY(!log.lines().isEmpty()); // the tiles are missing: their failures are logged
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(u"s3cret"_s), qPrintable(line));
    }
};

APP_TEST_MAIN(MapViewTest)
#include "tst_mapview.moc"
