/*
 * Tests the WordPress post list on its own, pushed into a NavigationController whose view the test
 * shows, with every request answered by a local fixture server. Before each test, init routes two
 * post pages, a 400 answer for page 3, the category list and four PNG images. After each test,
 * cleanup waits until no HTTP request is in flight and only then destroys the navigation. The
 * helpers open a list, report which cell class the grid shows at each item, and keep only the post
 * and category targets from the server log. The tests cover the cell layout, paging, repeated
 * last-cell requests, a refresh racing a pending page, search, alerts for bad arguments, opening a
 * category or a post, and column widths.
 */
#include "AlertRecorder.h"
#include "BarButtons.h"
#include "FixtureServer.h"
#include "HeldSegue.h"
#include "HttpRequestsInFlight.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "app/startup/MainStoryboard.h"
#include "articles/wordpress/PostCategorySlider.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "articles/wordpress/WordpressViewController.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/list/FooterView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"

#include <QApplication>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const QString kPosts = QStringLiteral("/wp-json/wp/v2/posts");
const QString kCategories = QStringLiteral("/wp-json/wp/v2/categories");
// Mimics the site's answer for a page number past the last one; init serves it with status 400 for
// page 3.
const QByteArray kPastTheEnd = "{\"code\":\"rest_post_invalid_page_number\",\"message\":\"The page number requested is "
                               "larger than the number of pages available.\",\"data\":{\"status\":400}}";

QString page(int number, const QString &extra = {})
{
    return kPosts + "?_embed=1&page=" + QString::number(number) + extra;
}

} // namespace

class WordpressViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Holds the current list's navigation, so the list lives until the next open replaces it or
    // cleanup resets it.
    std::unique_ptr<platform::NavigationController> navigation;

    // The site argument a list takes as params[0], e.g. the server base followed by
    // "/wp-json/wp/v2/".
    QString site() const { return server.base() + "/wp-json/wp/v2/"; }

    // A post list inside a navigation stack, shown at the given size.
    WordpressViewController *open(const QStringList &params, const QSize &size = {400, 900})
    {
        auto *list = new WordpressViewController;
        list->params = params;
        navigation = std::make_unique<platform::NavigationController>(list);
        navigation->view()->resize(size);
        navigation->view()->show();
        return list;
    }

    // Which kind of cell the grid shows at each item (all of them fit on screen).
    QStringList cellKinds(WordpressViewController *list)
    {
        QStringList kinds;
        platform::CollectionView *grid = list->collectionView();
        // Laying out first makes cellForItem return a cell for each shown item; an item with no
        // cell gets an empty string.
        grid->layoutIfNeeded();
        for (int item = 0; item < list->numberOfItemsInSection(grid, 0); ++item) {
            QObject *cell = grid->cellForItem({0, item});
            kinds.append(cell ? QString::fromLatin1(cell->metaObject()->className()) : QString());
        }
        return kinds;
    }

    // What the list asked for its posts and categories. Pictures and attachment lookups are left
    // out: those an earlier test's list sent may reach the server only after this test has begun.
    QStringList siteTargets() const
    {
        QStringList targets = server.targets();
        // Drops every target that starts with neither the posts path nor the categories path.
        targets.removeIf(
            [](const QString &target) { return !target.startsWith(kPosts) && !target.startsWith(kCategories); });
        return targets;
    }

    // Opens a list of the site whose only page is the first one.
    WordpressViewController *openFirstPageOnly(const QStringList &params)
    {
        // An empty second page stops the paging after two requests.
        server.route(page(2), "[]");
        WordpressViewController *list = open(params);
        // The lambda is needed because QTRY_VERIFY returns nothing from the enclosing function
        // when it fails, which a function returning a pointer cannot do.
        [&] { QTRY_VERIFY(!list->canLoadMore()); }();
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        registerMainStoryboard();
    }
    void init()
    {
        server.clearLog();
        server.routeFile(page(1), "articles/wordpress/list_page1.json");
        server.routeFile(page(2), "articles/wordpress/list_page2.json");
        server.route(page(3), kPastTheEnd, 400);
        server.routeFile(kCategories, "articles/wordpress/rest_categories_20.json");
        // Each image is a 120x80 PNG whose hue is (post * 67) % 360, e.g. 134 for post 2.
        for (const int post : {1, 2, 5, 7})
            server.route(QStringLiteral("/uploads/%1.png").arg(post),
                         pngBytes(QColor::fromHsv((post * 67) % 360, 120, 200), {120, 80}), 200, "image/png");
    }
    void cleanup()
    {
        // Waiting here keeps a late answer from reaching the next test's server log or list.
        QTRY_VERIFY(!httpRequestsInFlight());
        navigation.reset();
    }

    void firstPageShowsImmersiveStripCompactText()
    {
        WordpressViewController *list = openFirstPageOnly({site()});
        // Four items: posts with ids 1 and 2 at items 0 and 2, with the category strip at item 1
        // between them.
        QCOMPARE(list->items().size(), 4);
        QCOMPARE(server.targets().filter(kPosts), QStringList({page(1), page(2)}));
        QCOMPARE(cellKinds(list),
                 QStringList({"PostCellImmersive", "PostCategorySlider", "PostCellCompact", "PostCellText"}));
        QCOMPARE(list->items().at(0)->id, 1);
        QCOMPARE(list->items().at(2)->id, 2);
        // The immersive first cell is 400x220 at this 400-pixel width, and the strip row is
        // 400x45.
        QCOMPARE(list->sizeForItemAt(list->collectionView(), {0, 0}), QSize(400, 220));
        QCOMPARE(list->sizeForItemAt(list->collectionView(), {0, 1}), QSize(400, 45));
        // The strip asks for the site's categories once.
        QTRY_COMPARE(list->categorySlider()->categories().size(), 20);
        QCOMPARE(server.count(kCategories), 1);
        QVERIFY(list->isFooterHidden());
        navigation->view()->grab().save("/tmp/wordpress_list.png");
    }

    void firstPostWithoutImageDropsTheStrip()
    {
        server.routeFile(page(1), "articles/wordpress/list_text_first.json");
        server.route(page(2), "[]");
        WordpressViewController *list = open({site()});
        // This first page gives two items and no strip row.
        QTRY_COMPARE(list->items().size(), 2);
        QCOMPARE(cellKinds(list), QStringList({"PostCellText", "PostCellCompact"}));
    }

    void categoryArgumentHasNoStrip()
    {
        // A category argument of "5" adds "&categories=5" to the posts request, and the list asks
        // for no categories at all.
        server.route(page(1, "&categories=5"), "[]");
        WordpressViewController *list = open({site(), "5"});
        QVERIFY(list->items().isEmpty());
        QTRY_COMPARE(server.count(kPosts), 1);
        QCOMPARE(siteTargets(), QStringList{page(1, "&categories=5")});
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(list->items().isEmpty());
        QCOMPARE(server.count(kCategories), 0);
    }

    void outdatedApiShowsAlertAndSendsNothing()
    {
        AlertRecorder alerts;
        // A site argument in the older ?json= form raises the Outdated API alert, sends no
        // request, and leaves the list without a refresher or a search button.
        WordpressViewController *list = open({server.base() + "/?json=get_recent_posts"});
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->title(), QStringLiteral("Outdated API"));
        QVERIFY(alerts.last()->message().startsWith("You have entered parameters pointing to your JSON API."));
        QCOMPARE(alerts.last()->actionTitles(), QStringList{"OK"});
        QVERIFY(list->isFooterHidden());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(siteTargets(), QStringList());
        QVERIFY(list->items().isEmpty() && !list->refresher() && !list->searchButton());
    }

    void missingArgumentsGiveAnEmptyListThatSaysSo_data()
    {
        // Both an unset params and an empty list lead to the same connection alert.
        QTest::addColumn<std::optional<QStringList>>("params");
        QTest::newRow("none") << std::optional<QStringList>();
        QTest::newRow("empty") << std::optional<QStringList>(QStringList{});
    }
    void missingArgumentsGiveAnEmptyListThatSaysSo()
    {
        QFETCH(std::optional<QStringList>, params);
        AlertRecorder alerts;
        auto *list = new WordpressViewController;
        list->params = params;
        navigation = std::make_unique<platform::NavigationController>(list);
        navigation->view()->show();
        QCOMPARE(alerts.count(), 1);
        QVERIFY(alerts.last()->message().startsWith(QStringLiteral("We weren't able to connect to the server.")));
        QVERIFY(list->isFooterHidden());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(siteTargets(), QStringList());
        QCOMPARE(list->numberOfItemsInSection(list->collectionView(), 0), 0);
    }

    void pagesUntilAnErrorPage()
    {
        // At a height of 300 not every cell is on screen, so only scrolling to the last item asks
        // for the next page.
        WordpressViewController *list = open({site()}, {400, 300});
        QTRY_COMPARE(list->items().size(), 4);
        // Scrolling to the end hands out the last cell, which asks for the next page.
        for (int round = 0; round < 3 && list->canLoadMore(); ++round) {
            list->collectionView()->scrollToItem({0, int(list->items().size()) - 1});
            QTRY_COMPARE(server.count(kPosts), round + 2);
            QTRY_COMPARE(list->page(), round + 3);
        }
        QCOMPARE(list->items().size(), 6);
        QVERIFY(!list->canLoadMore());
        QVERIFY(list->isFooterHidden());
        QVERIFY(!list->footerView()->activityIndicator()->isAnimating());
        // Scrolling to the last item again once the paging has ended sends no fourth request.
        list->collectionView()->scrollToItem({0, 5});
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.count(kPosts), 3);
        QCOMPARE(server.targets().filter(kPosts), QStringList({page(1), page(2), page(3)}));
    }

    void lastCellTwiceAsksOnce()
    {
        // Holding page 2 keeps its request pending while the last cell is handed out twice; only
        // one request for it reaches the server.
        server.hold(page(2));
        WordpressViewController *list = open({site()}, {400, 200});
        QTRY_COMPARE(list->items().size(), 4);
        platform::CollectionView *grid = list->collectionView();
        list->cellForItemAt(grid, {0, 3});
        list->cellForItemAt(grid, {0, 3});
        QTRY_COMPARE(server.count(kPosts), 2);
        server.release(page(2));
        QTRY_COMPARE(list->items().size(), 6);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.count(kPosts), 2);
    }

    void refreshDropsAnOlderAnswer()
    {
        // With page 2 still pending, a refresh requests page 1 again as the third post request.
        // The held page-2 answer that arrives afterwards is ignored: the list stays at 4 items,
        // page() stays 2, and the post at item 2 is still the one with id 2.
        server.hold(page(2));
        WordpressViewController *list = open({site()}, {400, 200});
        QTRY_COMPARE(list->items().size(), 4);
        list->cellForItemAt(list->collectionView(), {0, 3});
        QTRY_COMPARE(server.count(kPosts), 2);
        QSignalSpy refreshed(list->refresher(), &platform::RefreshControl::valueChanged);
        list->refresher()->beginRefreshing();
        list->refreshCalled();
        QCOMPARE(list->items().size(), 1); // the strip's placeholder
        QTRY_COMPARE(list->items().size(), 4);
        server.release(page(2));
        QTRY_COMPARE(server.count(kPosts), 3);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(list->items().size(), 4);
        QCOMPARE(list->page(), 2);
        QVERIFY(!list->refresher()->isRefreshing());
        QCOMPARE(list->items().at(2)->id, 2);
    }

    void searchesEncodedAndCancels()
    {
        // "R&D C++" percent-encoded: & becomes %26, each space %20, each + %2B.
        const QString encoded = "&search=R%26D%20C%2B%2B";
        server.route(page(1, encoded), "[]");
        WordpressViewController *list = openFirstPageOnly({site()});
        QVERIFY(tapBarButton(list, list->searchButton()));
        QCOMPARE(list->navigationItem()->titleView(), list->searchBar());
        QCOMPARE(list->navigationItem()->rightBarButtonItems(), {list->cancelButton()});
        // This also passes when the application has no focused window.
        QVERIFY(list->searchBar()->isFirstResponder() || !QApplication::focusWindow());
        server.clearLog();
        QVERIFY(typeSearch(list->searchBar(), "R&D C++"));
        QTRY_COMPARE(server.targets().filter(kPosts), QStringList{page(1, encoded)});
        QTRY_VERIFY(!list->canLoadMore());
        QVERIFY(list->items().isEmpty());
        QCOMPARE(list->query(), QStringLiteral("R&D C++"));

        server.clearLog();
        // Escape in the bar's text field cancels the search just as the bar's cancel button does.
        QTest::keyClick(list->searchBar()->textField(), Qt::Key_Escape); // as the bar's cancel button
        QTRY_COMPARE(list->items().size(), 4);
        QCOMPARE(server.targets().filter(kPosts).first(), page(1));
        QVERIFY(!list->query());
        QVERIFY(!list->navigationItem()->titleView());
        QCOMPARE(list->navigationItem()->rightBarButtonItems(), {list->searchButton()});
        QVERIFY(list->searchButton()->isEnabled());
    }

    // Search results come without the category strip; cancelling the search, with the bar's
    // buttons, brings the list back as it was, strip included.
    void cancelledSearchRestoresTheStrip()
    {
        server.route(page(1, "&search=ferry"), "[]");
        WordpressViewController *list = openFirstPageOnly({site()});
        const QStringList browsing = cellKinds(list);
        QCOMPARE(browsing, QStringList({"PostCellImmersive", "PostCategorySlider", "PostCellCompact", "PostCellText"}));
        // The buttons are found by their localized titles among the shown bar buttons, so the
        // search goes through what the user sees.
        QTest::mouseClick(shownBarButton(*navigation, platform::Strings::localized(u"search"_s)), Qt::LeftButton);
        QTest::keyClicks(list->searchBar()->textField(), u"ferry"_s);
        QTest::keyClick(list->searchBar()->textField(), Qt::Key_Return);
        QTRY_VERIFY(list->items().isEmpty() && !list->canLoadMore());

        QTest::mouseClick(shownBarButton(*navigation, platform::Strings::localized(u"cancel"_s)), Qt::LeftButton);
        QTRY_COMPARE(list->items().size(), 4);
        QTRY_VERIFY(!list->canLoadMore());
        QCOMPARE(cellKinds(list), browsing);
    }

    void emptySearchSendsAnEmptyQuery()
    {
        // Even an empty query sends "&search=" with nothing after it.
        server.route(page(1, "&search="), "[]");
        WordpressViewController *list = openFirstPageOnly({site()});
        QVERIFY(tapBarButton(list, list->searchButton()));
        server.clearLog();
        QVERIFY(typeSearch(list->searchBar(), QString()));
        QTRY_COMPARE(server.targets().filter(kPosts), QStringList{page(1, "&search=")});
    }

    // Whether or not the category strip's placeholder is listed, a failed first page says so.
    void failedFirstPage_data()
    {
        QTest::addColumn<QStringList>("params");
        // The {{base}} entry is overwritten before use with a closed-port URL, so the first
        // request fails to connect.
        QTest::newRow("category list") << QStringList{"{{base}}", "5"};
        QTest::newRow("strip placeholder only") << QStringList{"{{base}}"};
    }
    void failedFirstPage()
    {
        QFETCH(QStringList, params);
        params[0] = FixtureServer::closedPortUrl("/wp-json/wp/v2/").toString();
        AlertRecorder recorder;
        LogCapture log;
        WordpressViewController *list = open(params);
        // Exactly one logged request shows the failed first page is not retried, and page() stays
        // at 1.
        QTRY_VERIFY(log.lines().filter("Request: ").size() == 1);
        QTRY_COMPARE(recorder.count(), 1);
        QVERIFY(list->isFooterHidden());
        QCOMPARE(list->page(), 1);
        QCOMPARE(recorder.last()->title(), QStringLiteral("Error"));
    }

    void categoryChipOpensTheCategory()
    {
        // An empty second argument means no category, so the strip is shown; the third argument is
        // passed through as given.
        WordpressViewController *list = openFirstPageOnly({site(), QString(), "disqus;site;%d"});
        QTRY_COMPARE(list->categorySlider()->categories().size(), 20);
        platform::CollectionView *strip = list->categorySlider()->collectionView();
        strip->layoutIfNeeded();
        // The chip at item 1 is the category with id 101, titled "Sport". The pushed list gets
        // only the site and "101", and its first request is the third post request overall.
        platform::CollectionViewCell *chip = strip->cellForItem({0, 1});
        QVERIFY(chip);
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, chip->geometry().center());
        QTRY_COMPARE(navigation->viewControllers().size(), 2);
        auto *category = qobject_cast<WordpressViewController *>(navigation->topViewController());
        QVERIFY(category);
        QCOMPARE(category->params, QStringList({site(), "101"}));
        QCOMPARE(category->title(), QStringLiteral("Sport"));
        QTRY_COMPARE(server.count(kPosts), 3); // the new list's first page
        QCOMPARE(server.targets().filter(kPosts).last(), page(1, "&categories=101"));
    }

    void choosingAPostOpensItsDetail()
    {
        // With a HeldSegue registered for showPost, the detail controller is kept in
        // HeldSegue::destination rather than shown. The test resets it afterwards and registers
        // the main storyboard again to restore the normal segue.
        platform::Storyboard::main().registerSegue(QStringLiteral("showPost"),
                                                   QStringLiteral("PostDetailViewController"),
                                                   platform::Storyboard::kind<HeldSegue>());
        const QStringList params{site(), QString(), "https://example.org/comments;example;%d"};
        WordpressViewController *list = openFirstPageOnly(params);
        platform::CollectionView *grid = list->collectionView();
        grid->layoutIfNeeded();
        // Item 2 is the first post after the strip; the detail receives the same post pointer and
        // the list's params.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellForItem({0, 2})->geometry().center());
        auto *detail = qobject_cast<PostDetailViewController *>(HeldSegue::destination.get());
        QVERIFY(detail);
        QCOMPARE(detail->post, list->items().at(2));
        QCOMPARE(detail->params, params);
        HeldSegue::destination.reset();
        registerMainStoryboard();
    }

    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cellWidth");
        // At 1024 wide the list lays out three cells of 340 each; at 450 or less, one cell takes
        // the whole width.
        QTest::newRow("1024: three columns") << 1024 << 340;
        QTest::newRow("450: one column") << 450 << 450;
        QTest::newRow("200: still one column") << 200 << 200;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, cellWidth);
        WordpressViewController *list = open({site()}, {width, 600});
        // Laying out the navigation first makes the grid's width equal the window width before
        // cellWidth is read.
        navigation->layoutContents();
        QCOMPARE(list->collectionView()->width(), width);
        QCOMPARE(list->cellWidth(), cellWidth);
    }
};

APP_TEST_MAIN(WordpressViewControllerTest)
#include "tst_wordpressviewcontroller.moc"
