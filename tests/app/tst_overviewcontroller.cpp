/*
 * Tests OverviewController, a grid with one tile per tab, filled from the file or URL given as its
 * first param. OverviewInStack puts a controller in a navigation stack, sets its argument and
 * shows its view at a chosen width, and tile() lays out the grid before reading a cell. The tests
 * check item counts, the screens pushed by tapping tiles, the footer's spinner, the connection
 * alert for unusable arguments, and how the number of columns and the tile sizes follow the width.
 */
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "app/OverviewController.h"
#include "app/startup/MainStoryboard.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/list/FooterView.h"
#include "listkit/list/GridMetrics.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using platform::CollectionView;
using platform::IndexPath;

namespace {

// An overview in a navigation stack whose own view stays unloaded, so pushed screens stay idle.
struct OverviewInStack
{
    // Members are built in the order they are declared, so overview exists before navigation takes
    // it as the root of the stack.
    OverviewController *overview = new OverviewController;
    platform::NavigationController navigation{overview};

    OverviewInStack(const QString &argument, int width = 390)
    {
        // The argument is in place before the view is shown for the first time.
        overview->params = QStringList{argument};
        overview->view()->resize(width, 844);
        overview->view()->show();
    }
    CollectionView *grid() const { return overview->collectionView(); }
    PostCellImmersive *tile(int item) const
    {
        // Layout runs first so the cells exist and their geometry is up to date. The result is
        // null if the cell is not a PostCellImmersive.
        grid()->layoutIfNeeded();
        return qobject_cast<PostCellImmersive *>(grid()->cellForItem({0, item}));
    }
};

} // namespace

class OverviewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMainStoryboard(); }

    void packagedOverviewFillsTheGridAndTilesPush()
    {
        OverviewInStack stack(QStringLiteral("overview"));
        // The packaged "overview" file gives three items, the second being "Blog".
        QCOMPARE(stack.overview->items().size(), 3);
        QCOMPARE(stack.tile(1)->tab()->name, QStringLiteral("Blog"));

        // Tapping the same tile twice must push two separate WordpressViewControllers titled
        // "Blog".
        QVERIFY(tapCell(stack.grid(), {0, 1}));
        QVERIFY(tapCell(stack.grid(), {0, 1}));

        const auto screens = stack.navigation.viewControllers();
        QCOMPARE(screens.size(), 3);
        QCOMPARE(screens.at(1)->metaObject()->className(), "WordpressViewController");
        QCOMPARE(screens.at(1)->title(), QStringLiteral("Blog"));
        QVERIFY(screens.at(1) != screens.at(2));
    }

    void webOverviewFillsTheGridAndStopsTheFooter()
    {
        FixtureServer server;
        server.routeFile(QStringLiteral("/overview.json"), QStringLiteral("app/overview.json"));
        OverviewInStack stack(server.url(QStringLiteral("/overview.json")).toString());
        // A web load finishes later, so QTRY waits for the three items.
        QTRY_COMPARE(stack.overview->items().size(), 3);
        QCOMPARE(stack.tile(0)->tab()->name, QStringLiteral("Headlines"));
        QVERIFY(stack.overview->footerView());
        // Once the load is done, the footer exists and its spinner has stopped.
        QVERIFY(!stack.overview->footerView()->activityIndicator()->isAnimating());

        // The first web tile must push another OverviewController on top of the stack.
        QVERIFY(tapCell(stack.grid(), {0, 0}));
        QCOMPARE(stack.navigation.topViewController()->metaObject()->className(), "OverviewController");
    }

    void webOverviewWithoutTabsEndsEmptyWithTheFooterStopped()
    {
        FixtureServer server;
        server.routeFile(QStringLiteral("/empty.json"), QStringLiteral("app/overview_empty.json"));
        OverviewInStack stack(server.url(QStringLiteral("/empty.json")).toString());
        stack.grid()->layoutIfNeeded();
        QVERIFY(stack.overview->footerView());
        // The spinner is awaited with QTRY. The grid is then laid out again and the spinner must
        // be hidden, not merely stopped.
        QTRY_VERIFY(!stack.overview->footerView()->activityIndicator()->isAnimating());
        stack.grid()->layoutIfNeeded();
        QVERIFY(!stack.overview->footerView()->activityIndicator()->isVisible());
        QVERIFY(stack.overview->items().isEmpty());
    }

    void unusableArgumentShowsTheConnectionAlert_data()
    {
        QTest::addColumn<QString>("argument");
        // Each argument is unusable: a path leaving the package, a non-http scheme, a server on a
        // closed port, a name with no packaged file, and an empty string. Every one must give the
        // same connection alert and no items.
        QTest::newRow("path outside the package") << QStringLiteral("../config");
        QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/overview.json");
        QTest::newRow("unreachable server") << FixtureServer::closedPortUrl(QStringLiteral("/o.json")).toString();
        QTest::newRow("not packaged") << QStringLiteral("missing");
        QTest::newRow("empty") << QString();
    }

    void unusableArgumentShowsTheConnectionAlert()
    {
        QFETCH(QString, argument);
        AlertRecorder alerts;
        LogCapture log;
        OverviewInStack stack(argument);
        QTRY_COMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->message(),
                 QStringLiteral(
                     "We weren't able to connect to the server. Make sure you have a working internet connection."));
        QVERIFY(stack.overview->items().isEmpty());
    }

    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // Widths below 600 give one column, and 600 and up give two.
        QTest::newRow("200") << 200 << 1;
        QTest::newRow("300") << 300 << 1;
        QTest::newRow("599") << 599 << 1;
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("768") << 768 << 2;
    }

    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        OverviewInStack stack(QStringLiteral("overview"), width);
        const QRect first = stack.tile(0)->geometry();
        const QRect second = stack.tile(1)->geometry();
        // Two tiles share a top edge only when the grid has two columns.
        QCOMPARE(second.top() == first.top(), columns == 2);
        QCOMPARE(first.height(), first.width() / 2);
        // For example, width 600 with 2 columns gives tiles (600 - 2) / 2 = 299 wide and 299 / 2 =
        // 149 high, using integer division.
        QCOMPARE(first.width(), (width - (columns - 1) * 2) / columns);
    }

    // A tablet, turned either way, and a desktop window: the tiles reach the right edge, also after
    // the turn.
    void gridFillsTheWidthOfATablet_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::newRow("landscape") << QSize(1024, 768) << 3;
        QTest::newRow("portrait") << QSize(768, 1024) << 2;
        // Room for four columns, but three tiles: they share the row.
        QTest::newRow("desktop") << QSize(1280, 800) << 3;
    }

    void gridFillsTheWidthOfATablet()
    {
        QFETCH(QSize, size);
        QFETCH(int, columns);
        platform::Window window;
        // The window starts in the other orientation and is then resized, so the grid must lay
        // itself out again after the turn.
        window.resize(size.transposed());
        auto *overview = new OverviewController;
        overview->params = QStringList{QStringLiteral("overview")};
        window.setRootViewController(new platform::NavigationController(overview));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::limitMs));
        window.resize(size);
        CollectionView *grid = overview->collectionView();
        // The resize reaches the grid later, so QTRY waits until the grid's width matches the
        // window's.
        QTRY_COMPARE(grid->width(), size.width());
        grid->layoutIfNeeded();
        const QRect first = grid->cellForItem({0, 0})->geometry();
        const QRect last = grid->cellForItem({0, columns - 1})->geometry();
        QCOMPARE(last.top(), first.top());
        // The tile width is the width minus one margin per gap, divided by the number of columns.
        // For example, 1024 wide with 3 columns gives (1024 - 2 × margin) / 3.
        QCOMPARE(first.width(), (size.width() - (columns - 1) * GridMetrics().cellMarginSize) / columns);
        QCOMPARE(last.height(), first.height());
        // The last tile of the first row must end on the window's last pixel column or beyond,
        // leaving no gap at the right edge.
        QVERIFY2(last.right() >= size.width() - 1, qPrintable(QString::number(last.right())));
    }
};

APP_TEST_MAIN(OverviewControllerTest)
#include "tst_overviewcontroller.moc"
