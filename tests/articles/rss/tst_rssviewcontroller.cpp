/*
 * Tests RssViewController as a tab would show it: as the root of a navigation stack on screen,
 * loading feeds that a local FixtureServer serves. ShownList builds and shows that stack.
 * routeFeed maps a fixture file to a server path and returns its URL. Loading is asynchronous, so
 * each test waits with QTRY before it checks items, cell kinds, layout, alerts or refresh state.
 * The tests cover the cell kind chosen per item, Atom and JSON Feed parsing, the error alert,
 * refresh behaviour, column widths, and handing a tapped item to the detail screen through a held
 * segue.
 */
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "HeldSegue.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "articles/ArticlesScreens.h"
#include "articles/rss/ItemDetailViewController.h"
#include "articles/rss/RssViewController.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/list/FooterView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

using OptionalParams = std::optional<QStringList>;
Q_DECLARE_METATYPE(OptionalParams)

namespace {

// The expected reuse identifiers that cellIdentifier returns and that cells report, one per cell
// kind.
const QString immersive = QStringLiteral("PostCellImmersive");
const QString compact = QStringLiteral("PostCellCompact");
const QString text = QStringLiteral("PostCellText");
// The exact message every failed load is expected to show.
const QString connectionAdvice =
    QStringLiteral("We weren't able to connect to the server. Make sure you have a working internet connection.");

// The list in a navigation stack on screen, as a tab shows it.
struct ShownList
{
    platform::NavigationController navigation;
    // The list is placed into the navigation stack by the constructor below, and the tests reach
    // it through this pointer.
    RssViewController *list = new RssViewController;

    // Sets params before the list joins the stack and is shown, so the list already holds its
    // arguments when it first appears.
    explicit ShownList(const std::optional<QStringList> &params, QSize size = {1024, 768})
    {
        list->params = params;
        navigation.setViewControllers({list});
        navigation.view()->resize(size);
        navigation.view()->show();
    }
    // Wraps a single feed URL as the one-element parameter list that the list expects.
    ShownList(const QUrl &feed, QSize size = {1024, 768})
        : ShownList(QStringList{feed.toString()}, size)
    {
    }

    // The footer's spinner shows only until the first result.
    bool showsFooter() const
    {
        platform::CollectionView *grid = list->collectionView();
        // Lays out the grid first so that the footer view exists and its visibility is current; if
        // there is no footer view, it counts as not shown.
        grid->layoutIfNeeded();
        auto *footer = grid->supplementaryView(platform::CollectionView::elementKindSectionFooter, 0);
        return footer && footer->isVisible();
    }

    QStringList identifiers() const
    {
        QStringList kinds;
        // Asks for one identifier for each loaded item in section 0, in item order.
        for (int item = 0; item < list->items().size(); ++item)
            kinds << list->cellIdentifier({0, item});
        return kinds;
    }
};

} // namespace

class RssViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // Serves platform/feed/<fixture> at /<fixture>, using the RSS content type for every fixture,
    // the JSON one included, and returns the full address.
    QUrl routeFeed(const QString &fixture)
    {
        const QString path = QStringLiteral("/") + fixture;
        server.routeFile(path, QStringLiteral("platform/feed/") + fixture, "application/rss+xml");
        return server.url(path);
    }

private Q_SLOTS:
    void choosesACellKindPerItem_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("kinds");
        // The expected pattern starts with one immersive cell. For indexes 1 to 24, those where
        // index % 4 == 3 use text cells and the rest use compact cells, so indexes 3, 7, 11 and so
        // on are text, for 25 kinds in all.
        QStringList twentyFive{immersive};
        for (int item = 1; item < 25; ++item)
            twentyFive << (item % 4 == 3 ? text : compact);
        QTest::newRow("first item with a picture") << "rss-25.xml" << twentyFive;
        // When the first item has no picture, it takes a text cell rather than an immersive one.
        QTest::newRow("first item without a picture") << "rss-text-first.xml" << QStringList{text, compact};
    }
    void choosesACellKindPerItem()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, kinds);
        ShownList shown(routeFeed(fixture));
        // QTRY waits for the asynchronous load to finish before the kinds are compared.
        QTRY_COMPARE(shown.list->items().size(), kinds.size());
        QCOMPARE(shown.identifiers(), kinds);

        platform::CollectionView *grid = shown.list->collectionView();
        QCOMPARE(grid->numberOfItemsInSection(0), kinds.size());
        // A layout pass is needed before cellForItem can return the first cell.
        grid->layoutIfNeeded();
        QCOMPARE(grid->cellForItem({0, 0})->reuseIdentifier(), kinds.first());
        if (kinds.first() == immersive)
            QCOMPARE(grid->collectionViewLayout().layoutAttributesForItem({0, 0})->size(), QSize(1024, 220));
        // The footer spinner must be gone once results have arrived.
        QVERIFY(!shown.showsFooter());
    }

    void listsAtomAndJsonFeedEntriesAsItems_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("atom") << "atom.xml"
                              << QStringList{QStringLiteral("Ferries & tides: don\u2019t miss it"),
                                             QStringLiteral("Podcast: episode 12"), QStringLiteral("Storm <warning>")}
                              << QStringList{immersive, compact, text};
        QTest::newRow("json feed") << "feed.json"
                                   << QStringList{QStringLiteral("Ferries & tides"),
                                                  QStringLiteral("Podcast: episode 12"),
                                                  QStringLiteral("Winds and rain tonight.")}
                                   << QStringList{immersive, compact, text};
    }
    void listsAtomAndJsonFeedEntriesAsItems()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, kinds);
        // Records every alert presented during the test, so the test can assert at the end that a
        // successful parse showed none.
        AlertRecorder alerts;
        ShownList shown(routeFeed(fixture));
        QTRY_COMPARE(shown.list->items().size(), titles.size());
        QStringList shownTitles;
        for (const platform::FeedItem &item : shown.list->items())
            shownTitles << item.title.value_or(QString());
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shown.identifiers(), kinds);
        shown.list->collectionView()->layoutIfNeeded();
        // All three entries fit in the 1024 by 768 view, so each one has a visible cell.
        QCOMPARE(shown.list->collectionView()->visibleCells().size(), titles.size());
        QVERIFY(!shown.showsFooter());
        QCOMPARE(alerts.count(), 0);
    }

    void showsTheConnectionAlertWhenLoadingFails_data()
    {
        QTest::addColumn<OptionalParams>("params");
        // Five inputs end in the same alert: a closed port, a feed that does not parse, a file:
        // address, an empty argument list, and no arguments at all.
        QTest::newRow("unreachable") << std::optional(QStringList{FixtureServer::closedPortUrl().toString()});
        QTest::newRow("malformed") << std::optional(QStringList{routeFeed(QStringLiteral("malformed.xml")).toString()});
        QTest::newRow("not a web address") << std::optional(QStringList{QStringLiteral("file:///etc/passwd")});
        QTest::newRow("empty arguments") << std::optional(QStringList{});
        QTest::newRow("no arguments") << std::optional<QStringList>();
    }
    void showsTheConnectionAlertWhenLoadingFails()
    {
        QFETCH(OptionalParams, params);
        AlertRecorder alerts;
        ShownList shown(params);
        // Exactly one alert is expected, with its title, message and single OK action fixed, and
        // no items loaded.
        QTRY_COMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->title(), QStringLiteral("Error"));
        QCOMPARE(alerts.last()->message(), connectionAdvice);
        QCOMPARE(alerts.last()->actionTitles(), QStringList{QStringLiteral("OK")});
        QVERIFY(shown.list->items().isEmpty());
    }

    void refreshRefillsWithoutDuplicates()
    {
        const QUrl feed = routeFeed(QStringLiteral("rss-25.xml"));
        ShownList shown(feed);
        QTRY_COMPARE(shown.list->items().size(), 25);
        // Clears the server log so that the request count below counts only requests made by the
        // refresh.
        server.clearLog();

        // The server holds responses for this path until release, which lets the test see the list
        // while the refresh is still loading.
        server.hold(feed.path());
        shown.list->refresher()->beginRefreshing();
        shown.list->refreshCalled();
        // A refresh is expected to empty the list at once, before the new data arrives.
        QVERIFY(shown.list->items().isEmpty());
        shown.list->collectionView()->layoutIfNeeded();
        QCOMPARE(shown.list->collectionView()->visibleCells().size(), 0);
        // Waits until the held request has reached the server, so the second pull comes while the
        // first is really in flight.
        QTRY_COMPARE(server.count(feed.path()), 1);
        shown.list->refreshCalled(); // a second pull while the first is loading
        server.release(feed.path());

        QTRY_COMPARE(shown.list->items().size(), 25);
        QVERIFY(!shown.list->refresher()->isRefreshing());
        // Waiting until things are quiet lets any late second load show up; the count stays at 25
        // items, not 50, and one request.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(shown.list->items().size(), 25);
        QCOMPARE(server.count(feed.path()), 1);
    }

    void failedRefreshStopsTheRefreshControl()
    {
        AlertRecorder alerts;
        // The closed port makes both the first load and the refresh fail.
        ShownList shown(FixtureServer::closedPortUrl(QStringLiteral("/feed")));
        QTRY_COMPARE(alerts.count(), 1);
        // Dismisses the first alert with OK, so the refresh's alert arrives as the second one
        // rather than being stacked behind the first.
        QVERIFY(alerts.trigger(QStringLiteral("OK")));
        shown.list->refresher()->beginRefreshing();
        shown.list->refreshCalled();
        QTRY_COMPARE(alerts.count(), 2);
        // A failed refresh must still stop the spinning refresh control.
        QVERIFY(!shown.list->refresher()->isRefreshing());
    }

    void fitsColumnsOfAboutThreeHundredPoints_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cellWidth");
        // The widths are as the list computes them: 1024 points gives columns 340 wide and 640
        // gives 319. Views of 390 or 200 points get one column as wide as the view.
        QTest::newRow("tablet: three columns") << 1024 << 340;
        QTest::newRow("two columns") << 640 << 319;
        QTest::newRow("phone: one column") << 390 << 390;
        QTest::newRow("narrower than a column") << 200 << 200;
    }
    void fitsColumnsOfAboutThreeHundredPoints()
    {
        QFETCH(int, width);
        QFETCH(int, cellWidth);
        ShownList shown(routeFeed(QStringLiteral("rss-text-first.xml")), QSize(width, 600));
        QTRY_COMPARE(shown.list->items().size(), 2);
        QCOMPARE(shown.list->cellWidth(), cellWidth);
    }

    void handsTheChosenItemToTheDetail_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("title");
        // Each row gives the index of the item to tap and the title that the detail must receive.
        QTest::newRow("rss") << "rss-25.xml" << 6 << "Story 6";
        QTest::newRow("atom") << "atom.xml" << 1 << "Podcast: episode 12";
        QTest::newRow("json feed") << "feed.json" << 1 << "Podcast: episode 12";
        // RSS titles come HTML-escaped, in a CDATA section or escaped once more for the XML.
        const QString menu = u"Caf\u00E9 & cr\u00E8me \u2013 the harbour kitchen\u2019s winter menu"_s;
        // Rows 0 and 1 use the two title encodings, and both must decode to the same plain title.
        QTest::newRow("rss: escaped title") << "rss-escaped-titles.xml" << 0 << menu;
        QTest::newRow("rss: escaped title in CDATA") << "rss-escaped-titles.xml" << 1 << menu;
    }
    void handsTheChosenItemToTheDetail()
    {
        QFETCH(QString, fixture);
        QFETCH(int, chosen);
        QFETCH(QString, title);
        // The detail is held, not shown: its page needs the web engine.
        registerArticlesScreens();
        platform::Storyboard::main().registerSegue(QStringLiteral("showItem"),
                                                   QStringLiteral("ItemDetailViewController"),
                                                   platform::Storyboard::kind<HeldSegue>());
        ShownList shown(routeFeed(fixture));
        // Waits until the chosen index exists among the loaded items.
        QTRY_VERIFY(shown.list->items().size() > chosen);
        platform::CollectionView *grid = shown.list->collectionView();
        // Scrolls to the item first, because cellForItem needs the cell to be laid out on screen.
        grid->scrollToItem({0, chosen});
        grid->layoutIfNeeded();
        const QList<QLabel *> labels = grid->cellForItem({0, chosen})->findChildren<QLabel *>();
        // The cell must show the decoded title in one of its labels.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel *label) { return label->text() == title; }));
        QVERIFY(tapCell(grid, {0, chosen}));
        // The tap runs the held segue, so the detail can be read from HeldSegue::destination.
        auto *detail = qobject_cast<ItemDetailViewController *>(HeldSegue::destination.get());
        QVERIFY(detail);
        QVERIFY(detail->item.has_value());
        QCOMPARE(detail->item->title, title);
        // Releases the held detail and calls registerArticlesScreens again, putting back the
        // registrations that this test changed above.
        HeldSegue::destination.reset();
        registerArticlesScreens();
    }
};

APP_TEST_MAIN(RssViewControllerTest)
#include "tst_rssviewcontroller.moc"
