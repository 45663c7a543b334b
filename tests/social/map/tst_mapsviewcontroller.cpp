/*
 * Drives MapsViewController against a FixtureServer that serves a GeoJSON layer, truncated and
 * HTML answers, and map tiles. It checks the markers drawn, the spinner title view while a
 * download runs, the bar buttons a selected marker brings, what taps and buttons open, and what a
 * failing or empty layer logs and alerts. init routes the layers and points tiles at the server
 * before each test. show() builds a fresh navigation stack whose map area is 600 by 600, and
 * cleanup waits for quiet before tearing it down. Checks read overlays straight from mapView_ and
 * find markers by title; the drawer test builds its own window instead of using show().
 */
#include "AlertRecorder.h"
#include "BarLayout.h"
#include "ExternalOpenerRecorder.h"
#include "FixtureServer.h"
#include "GestureDriver.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "app/PlaceholderScreen.h"
#include "app/config/Config.h"
#include "app/drawer/PVRevealViewController.h"
#include "platform/geo/InfoWindow.h"
#include "platform/geo/MapView.h"
#include "platform/geo/Marker.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "social/map/MapsViewController.h"

using namespace Qt::StringLiterals;
using platform::Marker;

class MapsViewControllerTest : public QObject
{
    Q_OBJECT

private:
    FixtureServer server;
    // The screen under test, owned by the navigation stack or by the drawer container that holds
    // it.
    MapsViewController *screen = nullptr;
    std::unique_ptr<platform::NavigationController> navigation;
    // Tile URL override, made in init and dropped in cleanup after the stack is gone.
    std::unique_ptr<ScopedConfig> tiles;

    void show(const QStringList &params)
    {
        screen = new MapsViewController;
        screen->params = params;
        navigation = std::make_unique<platform::NavigationController>(screen);
        // Adds the height the bars take (navigation view height minus the screen's view height),
        // so the map area itself comes out 600 tall.
        navigation->view()->resize(600, 600 + navigation->view()->height() - screen->view()->height());
        navigation->view()->show();
    }

    bool drawn(int overlays)
    {
        // Waits for exactly this many overlays. Points and lines both count, so the number checks
        // the whole layer.
        return waitUntil([&] { return screen->mapView_->overlays().size() == overlays; });
    }

    Marker *markerNamed(const QString &name) const
    {
        for (const auto &overlay : screen->mapView_->overlays()) {
            // Overlays also hold lines, so only Marker overlays are matched by title.
            if (auto *marker = dynamic_cast<Marker *>(overlay.get()); marker && marker->title == name)
                return marker;
        }
        return nullptr;
    }

    void clickMarker(const QString &name)
    {
        Marker *marker = markerNamed(name);
        QVERIFY(marker);
        // Clicks the centre of the marker's frame in map coordinates, which selects that marker.
        QTest::mouseClick(screen->mapView_, Qt::LeftButton, {}, marker->frame(*screen->mapView_).center().toPoint());
    }

    // The bar's buttons by name: their titles, "navigate" for the one with an icon only.
    static QString barItemName(const platform::BarButtonItem *item)
    {
        // The directions button has an icon and no title, so it gets the name navigate.
        return item->title().isEmpty() ? u"navigate"_s : item->title();
    }
    // The right bar items as the bar shows them, from the far right inwards.
    QStringList barItemNames() const
    {
        QStringList names;
        // Uses the on-screen order, so names compare against the rows in the order the bar shows
        // them.
        for (const platform::BarButtonItem *item : rightItemsOutermostFirst(navigation.get()))
            names << barItemName(item);
        return names;
    }
    platform::BarButtonItem *barItem(const QString &name) const
    {
        // Searches the navigation item's own list. Returns null when no button has that name,
        // which the tests use to check that a button is absent.
        for (platform::BarButtonItem *item : screen->navigationItem()->rightBarButtonItems()) {
            if (barItemName(item) == name)
                return item;
        }
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        server.clearLog();
        // One fixture both serves the download and, halved, the truncated answer.
        const QByteArray layer = FixtureServer::fixture(u"maps/points_and_line.geojson"_s);
        server.route(u"/layer.geojson"_s, layer);
        // An HTML page answered with 200, so a success status alone cannot make it a layer.
        server.route(u"/sign-in"_s, "<!DOCTYPE html><html><body>Sign in</body></html>", 200, "text/html");
        server.route(u"/broken"_s, "<html><body><h1>Internal Server Error</h1></body></html>", 500, "text/html");
        // The first half of the fixture, sent as GeoJSON, so only parsing can tell that it is
        // broken.
        server.route(u"/cut.geojson"_s, layer.left(layer.size() / 2), 200, "application/geo+json");
        // Tiles from the fixture server (unrouted): never from the real tile server.
        tiles = std::make_unique<ScopedConfig>(
            [&](Config::Settings &settings) { settings.mapTileUrl = server.base() + u"/tiles/{z}/{x}/{y}.png"_s; });
        platform::Storyboard::main().registerScreen<PlaceholderScreen>(u"WebViewController"_s);
    }
    void cleanup()
    {
        // Lets downloads and tile requests end before the screens go.
        QVERIFY(waitUntilQuiet());
        navigation.reset();
        tiles.reset();
    }

    void drawsThePackagedLayer()
    {
        show({u"places"_s});
        // A plain word names a packaged layer, which draws 5 overlays without any request.
        QVERIFY(drawn(5));
        QVERIFY(markerNamed(u"Dam Square"_s));
    }

    void downloadsWithTheSpinnerThenFitsThePointsOnly()
    {
        server.hold(u"/layer.geojson"_s);
        show({server.base() + u"/layer.geojson?key=hidden"_s});
        // While the download is held, a title view (the spinner) shows and nothing is drawn.
        QTRY_VERIFY(screen->navigationItem()->titleView());
        QCOMPARE(screen->mapView_->overlays().size(), 0);
        server.release(u"/layer.geojson"_s);
        QVERIFY(drawn(4));
        // The spinner is gone once the layer is drawn.
        QVERIFY(!screen->navigationItem()->titleView());
        for (const QString &name : {u"Berlin"_s, u"Munich"_s, u"Hamburg"_s}) {
            const QPointF point = screen->mapView_->pointForCoordinate(markerNamed(name)->position);
            // Each point must lie in the 100..500 square of the 600-by-600 map, allowing 1e-6 for
            // rounding.
            QVERIFY2(point.x() >= 100 - 1e-6 && point.x() <= 500 + 1e-6 && point.y() >= 100 - 1e-6
                         && point.y() <= 500 + 1e-6,
                     qPrintable(name));
        }
        QVERIFY(screen->mapView_->camera().zoom > 4); // the far line did not pull the camera out
    }

    void showsThePointAndItsButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("snippet");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("snippet before description")
            << u"Berlin"_s << u"Spree city"_s << QStringList{u"navigate"_s, u"Open in App"_s};
        QTest::newRow("description") << u"Munich"_s << u"Bavaria"_s << QStringList{u"navigate"_s, u"Open in App"_s};
        // A point with only popup content and no web url gets the directions button alone.
        QTest::newRow("popup content, no web url") << u"Hamburg"_s << u"Port"_s << QStringList{u"navigate"_s};
    }
    void showsThePointAndItsButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, snippet);
        QFETCH(QStringList, items);
        show({server.base() + u"/layer.geojson"_s});
        QVERIFY(drawn(4));
        clickMarker(name);
        Marker *selected = screen->mapView_->selectedMarker();
        QVERIFY(selected);
        QCOMPARE(selected->title, name);
        QCOMPARE(selected->snippet, snippet);
        QCOMPARE(barItemNames(), items);

        // A click at (5, 5) hits no marker, which clears the selection and all right bar buttons.
        QTest::mouseClick(screen->mapView_, Qt::LeftButton, {}, QPoint(5, 5)); // empty map
        QCOMPARE(screen->mapView_->selectedMarker(), nullptr);
        QVERIFY(screen->navigationItem()->rightBarButtonItems().isEmpty());
    }

    void infoWindowOpensThePointsPage()
    {
        show({server.base() + u"/layer.geojson"_s});
        QVERIFY(drawn(4));
        clickMarker(u"Munich"_s);
        // Clicking the centre of the selected marker's info window opens the point's page.
        const QRectF window = platform::InfoWindow::frame(*screen->mapView_->selectedMarker(), *screen->mapView_);
        QTest::mouseClick(screen->mapView_, Qt::LeftButton, {}, window.center().toPoint());
        auto *page = qobject_cast<PlaceholderScreen *>(navigation->topViewController());
        QVERIFY(page);
        QCOMPARE(page->params, QStringList{u"https://munich.example/"_s});
    }

    // A point's bar buttons hand it to the maps app or open its page; without a point there are none.
    void barButtonsHandThePlaceOn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("page");
        // Directions go out as a geo: address with latitude, longitude and the name in
        // parentheses, and push no page.
        QTest::newRow("navigate") << u"Berlin"_s << u"navigate"_s << u"geo:52.52,13.405?q=52.52,13.405(Berlin)"_s
                                  << QString();
        // Open in App pushes the point's page and opens nothing outside the app.
        QTest::newRow("open") << u"Munich"_s << u"Open in App"_s << QString() << u"https://munich.example/"_s;
    }
    void barButtonsHandThePlaceOn()
    {
        QFETCH(QString, name);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        QFETCH(QString, page);
        ExternalOpenerRecorder opener;
        show({server.base() + u"/layer.geojson"_s});
        QVERIFY(drawn(4));
        // Before a marker is selected, the button does not exist.
        QVERIFY(!barItem(button));
        clickMarker(name);
        QVERIFY(tapBarButton(screen, barItem(button)));
        QCOMPARE(opener.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        auto *shown = qobject_cast<PlaceholderScreen *>(navigation->topViewController());
        // Checks the pushed page, or that no page was pushed when the row expects none.
        QCOMPARE(shown ? shown->params : QStringList(), page.isEmpty() ? QStringList() : QStringList{page});
    }

    // Without an app for the place, the directions button says so as an unopened link does.
    void navigateWithoutAMapsAppSaysSo()
    {
        ExternalOpenerRecorder opener;
        // The recorder still logs the attempt but reports that no app opened it.
        opener.systemOpens = false;
        AlertRecorder alerts;
        show({server.base() + u"/layer.geojson"_s});
        QVERIFY(drawn(4));
        clickMarker(u"Munich"_s);
        QVERIFY(tapBarButton(screen, barItem(u"navigate"_s)));
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->title(), u"Error"_s);
        // The failure shows one alert titled Error.
        QVERIFY(alerts.last()->message().startsWith(u"No app on this device could open this address."_s));
    }

    // Only a download that fails alerts; a server's answer that holds no layer draws nothing and
    // logs why.
    void failsClearly_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("alerts");
        // A closed port and an unparseable address are download failures, which alert once.
        QTest::newRow("closed port") << FixtureServer::closedPortUrl(u"/layer.geojson?key=hidden"_s).toString()
                                     << u"Error retreiving geojson: "_s << 1;
        QTest::newRow("no valid url") << u"http://"_s << u"Error retreiving geojson: "_s << 1;
        // A relative path is treated as a packaged name and is not read from outside the folder.
        // It is only logged.
        QTest::newRow("path out of the folder") << u"../x"_s << u"No packaged GeoJSON layer named ../x"_s << 0;
        const QString unreadable = u"GeoJSON layer could not be read: "_s;
        // {base} is replaced by the server address in failsClearly; the missing path has no route,
        // which the row title gives as a 404.
        QTest::newRow("404 with an HTML page") << u"{base}/missing?key=hidden"_s << unreadable << 0;
        QTest::newRow("200 with an HTML page") << u"{base}/sign-in?key=hidden"_s << unreadable << 0;
        QTest::newRow("500 with an HTML page") << u"{base}/broken?key=hidden"_s << unreadable << 0;
        // The four rows sharing unreadable got an answer that is not a layer; they log but do not
        // alert.
        QTest::newRow("cut in the middle") << u"{base}/cut.geojson?key=hidden"_s << unreadable << 0;
    }
    // An answer without features is an empty layer, not a failure.
    void emptyLayerIsNoFailure_data()
    {
        QTest::addColumn<QByteArray>("body");
        // An empty body counts as an empty layer, like a collection without features.
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("empty FeatureCollection") << QByteArray(R"({"type": "FeatureCollection", "features": []})");
    }
    void emptyLayerIsNoFailure()
    {
        QFETCH(QByteArray, body);
        server.route(u"/empty.geojson"_s, body, 200, "application/geo+json");
        LogCapture log;
        AlertRecorder alertRecorder;
        show({server.base() + u"/empty.geojson"_s});
        QTRY_VERIFY(!screen->navigationItem()->titleView());
        QVERIFY(waitUntilQuiet());
        // parser being set shows the answer was taken as a layer and not dropped as a failure.
        QTRY_VERIFY(screen->parser);
        QCOMPARE(alertRecorder.count(), 0);
        QVERIFY(screen->mapView_->overlays().isEmpty());
        // Neither failure line may appear in the log.
        for (const QString &line : log.lines())
            QVERIFY2(!line.startsWith(u"Error retreiving geojson"_s) && !line.startsWith(u"GeoJSON layer could not"_s),
                     qPrintable(line));
    }

    // In the drawer container, at a phone's and a desktop's width, a sideways drag on the map moves
    // the map, a rightward one too (the map's centre goes west), and the drawer stays shut.
    void dragOnTheMapPansItAndLeavesTheDrawerShut_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<double>("dx");
        // A rightward drag is the one that could open the drawer instead of panning.
        QTest::newRow("rightward, phone") << QSize(400, 800) << 150.0;
        QTest::newRow("rightward, desktop") << QSize(1280, 800) << 150.0;
        QTest::newRow("leftward, phone") << QSize(400, 800) << -150.0;
    }

    void dragOnTheMapPansItAndLeavesTheDrawerShut()
    {
        QFETCH(QSize, windowSize);
        QFETCH(double, dx);
        screen = new MapsViewController;
        screen->params = {u"places"_s};
        platform::Window window;
        // The map sits as the front view of a drawer container with an empty rear controller, as
        // in the app.
        auto *drawer = new PVRevealViewController(new platform::ViewController,
                                                  new platform::NavigationController(screen));
        window.setRootViewController(drawer);
        window.resize(windowSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::limitMs));
        QVERIFY(drawn(5));
        const platform::Coordinate before = screen->mapView_->camera().target;
        // The middle of the map in window coordinates, where the drag starts.
        const QPoint middle = screen->mapView_->mapTo(&window, screen->mapView_->rect().center());
        // Makes sure the drag starts on the map view itself and not on a widget over it.
        QCOMPARE(window.childAt(middle), screen->mapView_);

        GestureDriver(&window).slowDrag(middle, dx);
        // The drawer stays shut and the front view has not shifted.
        QCOMPARE(drawer->frontViewPosition(), RevealPosition::closed);
        QCOMPARE(drawer->contentView()->frontView()->x(), 0);
        const double eastward = screen->mapView_->camera().target.longitude - before.longitude;
        // The centre's longitude must move opposite to the drag: a rightward drag (dx > 0) moves
        // the centre west.
        QVERIFY2(eastward * dx < 0, qPrintable(u"the centre moved %1 degrees east"_s.arg(eastward)));
    }

    void failsClearly()
    {
        QFETCH(QString, layer);
        QFETCH(QString, line);
        QFETCH(int, alerts);
        LogCapture log;
        AlertRecorder alertRecorder;
        // Rows that start with {base} get the fixture server's address.
        show({layer.replace(u"{base}"_s, server.base())});
        // Waits for a log line starting with the row's expected text.
        QTRY_VERIFY(std::ranges::any_of(log.lines(), [&](const QString &text) { return text.startsWith(line); }));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(alertRecorder.count(), alerts);
        QVERIFY(!screen->navigationItem()->titleView());
        QVERIFY(screen->mapView_->overlays().isEmpty());
        // The key=hidden query item must appear in no log line.
        for (const QString &text : log.lines())
            QVERIFY2(!text.contains(u"hidden"_s), qPrintable(text));
    }
};

APP_TEST_MAIN(MapsViewControllerTest)
#include "tst_mapsviewcontroller.moc"
