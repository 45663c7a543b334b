/*
 * Tests for the shop's product grid controller against a fixture server. They cover paging until
 * an empty page, alerts when a page fails, search and cancel, category grids, opening product
 * details, the cart and category screens, dropping answers that arrive after a search, segue
 * destinations, and refusing to send anything when the site address is empty or plain http. init
 * sets the shop settings through ScopedConfig and routes page 1 with four products and an empty
 * page 2. open places a new grid in a fresh NavigationController held by the fixture. cleanup
 * drops the navigation, waits for quiet, then releases the settings.
 */
#include "../ShopFetch.h"
#include "AlertRecorder.h"
#include "BarLayout.h"
#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "articles/ArticlesScreens.h"
#include "listkit/list/ListSearch.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "shop/ShopScreens.h"
#include "shop/screens/CartViewController.h"
#include "shop/screens/CategorySlider.h"
#include "shop/screens/ProductDetailViewController.h"
#include "shop/screens/WooCommerceViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using Items = QList<QPair<QString, QString>>;

namespace {

const QString kProducts = u"/shop/wp-json/wc/v3/products"_s;
const QString kCategories = u"/shop/wp-json/wc/v3/products/categories"_s;

// The products request for page with the extra items, as the grid sends it.
QString productsTarget(int page, const Items &extra = {})
{
    // The fixed items page, per_page=30 and status=publish come first, then the extras, then the
    // keys. Tests route these exact targets, so the grid's query must match both in values and in
    // order.
    Items items{{u"page"_s, QString::number(page)}, {u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}};
    return ShopTest::target(kProducts, items + extra + ShopTest::keys());
}

// count products numbered from firstId, as one page of the API; their pictures are left out, as
// the fixture's point at a shop that is not there.
QByteArray productPage(int firstId, int count)
{
    // Copies the sample product once per id: productPage(1, 4) gives ids 1 to 4, each without
    // images.
    const QJsonObject sample = QJsonDocument::fromJson(FixtureServer::fixture(u"shop/product.json"_s)).object();
    QJsonArray page;
    for (int id = firstId; id < firstId + count; ++id) {
        QJsonObject product = sample;
        product.insert(u"id"_s, id);
        product.remove(u"images"_s);
        page.append(product);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

} // namespace

class WooCommerceViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> settings;
    std::unique_ptr<platform::NavigationController> navigation;

    // Each call replaces navigation, so only the latest grid is held by the fixture. The default
    // window is phone-sized, 390x844.
    WooCommerceViewController *open(const QStringList &params = {}, QSize size = {390, 844})
    {
        auto *grid = new WooCommerceViewController;
        grid->params = params;
        navigation = std::make_unique<platform::NavigationController>(grid);
        navigation->view()->resize(size);
        navigation->view()->show();
        return grid;
    }

    // The products requests sent so far, in order, as their query items without the keys, sorted.
    QList<Items> productQueries() const
    {
        QList<Items> queries;
        for (const auto &request : server.requests()) {
            if (request.path != kProducts)
                continue;
            Items items = request.query;
            items.removeIf([](const auto &item) { return item.first.startsWith(u"consumer_"_s); });
            // Sorted, so comparisons ignore the order in which the grid sent its items.
            std::sort(items.begin(), items.end());
            queries.append(items);
        }
        return queries;
    }

    // Searches for text as the user does: the search button, the text typed, the search key.
    static void search(WooCommerceViewController *grid, const QString &text)
    {
        QVERIFY(tapBarButton(grid, grid->searchButton()));
        QVERIFY(typeSearch(grid->searchBar(), text));
    }

    static void showLastCell(WooCommerceViewController *grid)
    {
        platform::CollectionView *view = grid->collectionView();
        // Asks the controller directly for the cell at the last index, as the collection would
        // when scrolling there. This lets tests check whether showing the end sends another page.
        grid->cellForItemAt(view, {0, int(grid->items().size()) - 1});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Instant animations make pushes and presentations complete within the tap, so the stack
        // can be checked right after it.
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        registerArticlesScreens();
        registerShopScreens();
    }

    void init()
    {
        settings = std::make_unique<ScopedConfig>([this](Config::Settings &s) {
            s.shopSiteUrl = server.base() + "/shop/"_L1;
            s.shopConsumerKey = ShopTest::consumerKey;
            s.shopConsumerSecret = ShopTest::consumerSecret;
        });
        server.route(productsTarget(1), productPage(1, 4));
        server.route(productsTarget(2), "[]");
        server.routeFile(kCategories, u"shop/categories.json"_s);
        server.clearLog();
    }

    void cleanup()
    {
        navigation.reset();
        QVERIFY(waitUntilQuiet());
        settings.reset();
    }

    // Each row equals (viewWidth − 2 × columns) / columns. For example, 375 gives (375 − 4) / 2 =
    // 185.5, and 1024 gives (1024 − 14) / 7 ≈ 144.29.
    void cellWidthFollowsTheViewWidth_data()
    {
        QTest::addColumn<double>("viewWidth");
        QTest::addColumn<double>("width");
        QTest::newRow("375: 2 columns") << 375.0 << 185.5;
        QTest::newRow("768: 5 columns") << 768.0 << 151.6;
        QTest::newRow("1024: 7 columns") << 1024.0 << (1024.0 - 12 - 2) / 7;
        QTest::newRow("100: 1 column") << 100.0 << 98.0;
    }

    void cellWidthFollowsTheViewWidth()
    {
        QFETCH(double, viewWidth);
        QFETCH(double, width);
        QVERIFY(qFuzzyCompare(WooCommerceViewController::cellWidth(viewWidth), width));
    }

    void theShopPagesUntilAnEmptyPage()
    {
        WooCommerceViewController *grid = open();
        QTRY_COMPARE(grid->items().size(), 4);
        QCOMPARE(productQueries().first(),
                 (Items{{u"page"_s, u"1"_s}, {u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}}));
        // The main grid has a header 125 tall that spans the full width of the collection.
        QCOMPARE(grid->referenceSizeForHeaderInSection(grid->collectionView(), 0),
                 QSize(grid->collectionView()->width(), 125));
        // All four fit on screen: the last one showing asks for page 2, as a short page does not end
        // the list.
        QTRY_VERIFY(grid->isFooterHidden());
        QCOMPARE(productQueries().size(), 2);
        QVERIFY(productQueries().last().contains(QPair{u"page"_s, u"2"_s}));
        showLastCell(grid);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(productQueries().size(), 2);
        QCOMPARE(grid->items().size(), 4);
    }

    void aFailedFirstPageAlertsOnce()
    {
        // A failed first page shows exactly one alert, hides the footer and stops the refresh
        // control.
        server.route(productsTarget(1), "oops", 500);
        AlertRecorder alerts;
        WooCommerceViewController *grid = open();
        QTRY_VERIFY(grid->isFooterHidden());
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!grid->refresher()->isRefreshing());
    }

    void aFailedLaterPageStaysQuiet()
    {
        // A failed later page shows no alert and is not asked for again when the last cell shows;
        // the four items already loaded stay.
        server.route(productsTarget(2), "oops", 500);
        AlertRecorder alerts;
        WooCommerceViewController *grid = open();
        QTRY_COMPARE(productQueries().size(), 2);
        QVERIFY(waitUntilQuiet());
        showLastCell(grid); // not retried as the cell shows again
        QVERIFY(waitUntilQuiet());
        QCOMPARE(productQueries().size(), 2);
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(grid->items().size(), 4);
    }

    void searchAndCancel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("mug") << "mug";
        QTest::newRow("empty") << "";
    }

    void searchAndCancel()
    {
        QFETCH(QString, text);
        // Both rows route a search page 1 with one product (id 10) and an empty page 2; the empty
        // text is still sent as a search item.
        server.route(productsTarget(1, {{u"search"_s, text}}), productPage(10, 1));
        server.route(productsTarget(2, {{u"search"_s, text}}), "[]");
        WooCommerceViewController *grid = open();
        QTRY_COMPARE(grid->items().size(), 4);
        // The cart stands outermost, the search (then cancel) button to its left.
        QCOMPARE(rightItemsOutermostFirst(navigation.get()),
                 (QList<platform::BarButtonItem *>{grid->cartButton(), grid->searchButton()}));
        QVERIFY(tapBarButton(grid, grid->searchButton()));
        QCOMPARE(rightItemsOutermostFirst(navigation.get()),
                 (QList<platform::BarButtonItem *>{grid->cartButton(), grid->search()->cancelButton()}));
        QTest::keyClicks(grid->searchBar()->textField(), text);
        QTest::keyClick(grid->searchBar()->textField(), Qt::Key_Return);
        QTRY_COMPARE(grid->items().size(), 1);
        QVERIFY(productQueries().contains(
            Items{{u"page"_s, u"1"_s}, {u"per_page"_s, u"30"_s}, {u"search"_s, text}, {u"status"_s, u"publish"_s}}));
        QVERIFY(tapBarButton(grid, grid->cancelButton()));
        QTRY_COMPARE(grid->items().size(), 4);
        QVERIFY(waitUntilQuiet());
        // Cancel reloads the unfiltered first page. It is expected second-to-last, the last being
        // the reload's page 2.
        QCOMPARE(productQueries().at(productQueries().size() - 2),
                 (Items{{u"page"_s, u"1"_s}, {u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}}));
        QCOMPARE(rightItemsOutermostFirst(navigation.get()),
                 (QList<platform::BarButtonItem *>{grid->cartButton(), grid->searchButton()}));
    }

    void aCategoryGridHasNoHeader()
    {
        // The first param is a category id: every request carries category=15, the grid has no
        // header, and no categories are fetched.
        server.route(productsTarget(1, {{u"category"_s, u"15"_s}}), productPage(20, 2));
        WooCommerceViewController *grid = open({u"15"_s});
        QTRY_COMPARE(grid->items().size(), 2);
        QCOMPARE(grid->referenceSizeForHeaderInSection(grid->collectionView(), 0), QSize(0, 0));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.count(kCategories), 0);
    }

    void aCategoryTileOpensItsGrid()
    {
        const Items hoodies{{u"category"_s, u"22"_s}};
        // The second tile in the categories fixture is expected to be "Hoodies". Tapping it pushes
        // a new grid with that title, which asks for category 22.
        server.route(productsTarget(1, hoodies), productPage(20, 2));
        server.route(productsTarget(2, hoodies), "[]");
        WooCommerceViewController *grid = open();
        QTRY_VERIFY(grid->headerView() && grid->headerView()->categories().size() == 2);
        QVERIFY(tapCell(grid->headerView()->collectionView(), {0, 1}));
        QCOMPARE(navigation->viewControllers().size(), 2);
        auto *category = qobject_cast<WooCommerceViewController *>(navigation->topViewController());
        QVERIFY(category);
        QCOMPARE(category->title(), u"Hoodies"_s);
        QTRY_COMPARE(category->items().size(), 2);
        QVERIFY(productQueries().contains(Items{
            {u"category"_s, u"22"_s}, {u"page"_s, u"1"_s}, {u"per_page"_s, u"30"_s}, {u"status"_s, u"publish"_s}}));
    }

    // What the grid's other controls open when tapped: a product's detail, the cart.
    void controlsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opened");
        QTest::newRow("product cell") << u"cell"_s << u"ProductDetailViewController"_s;
        QTest::newRow("cart button") << u"cart"_s << u"CartViewController"_s;
    }

    void controlsOpenTheirScreens()
    {
        QFETCH(QString, control);
        QFETCH(QString, opened);
        WooCommerceViewController *grid = open();
        QTRY_COMPARE(grid->items().size(), 4);
        if (control == "cart"_L1) {
            QVERIFY(tapBarButton(grid, grid->cartButton()));
        } else {
            // Cell 2 must open the detail of items().at(2), which is checked below by pointer.
            QVERIFY(tapCell(grid->collectionView(), {0, 2}));
        }
        QCOMPARE(navigation->viewControllers().size(), 2);
        QCOMPARE(QString::fromLatin1(navigation->topViewController()->metaObject()->className()), opened);
        if (auto *detail = qobject_cast<ProductDetailViewController *>(navigation->topViewController()))
            QCOMPARE(detail->product, grid->items().at(2));
        // The detail's related products are answered before it goes, so no request of it is
        // still on its way to the server when the next test starts.
        QVERIFY(waitUntilQuiet());
    }

    void aHeldRequestIsNotRepeatedAndALateAnswerIsDropped()
    {
        // Page 2 stays unanswered until it is released. Showing the last cell meanwhile must not
        // send it again. A search then shows one product (id 30). When page 2 is released with
        // products 40 to 42, that late answer must be dropped. That leaves four queries in all:
        // page 1, the held page 2, and the search's pages 1 and 2.
        server.hold(productsTarget(2));
        WooCommerceViewController *grid = open();
        QTRY_COMPARE(grid->items().size(), 4);
        QTRY_COMPARE(productQueries().size(), 2); // page 2, held
        showLastCell(grid);
        server.route(productsTarget(1, {{u"search"_s, u"mug"_s}}), productPage(30, 1));
        server.route(productsTarget(2, {{u"search"_s, u"mug"_s}}), "[]");
        search(grid, u"mug"_s);
        QTRY_COMPARE(grid->items().size(), 1);
        server.route(productsTarget(2), productPage(40, 3));
        server.release(productsTarget(2));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(productQueries().size(), 4);
        QCOMPARE(grid->items().size(), 1);
        QCOMPARE(grid->items().first()->id, 30);
    }

    void segueDestinationsFollowTheSource()
    {
        WooCommerceViewController grid;
        platform::ViewController other;
        const auto make = [](const QString &identifier, platform::ViewController *source) {
            // Each destination is deleted here because it is never shown; the function returns its
            // class name, or an empty string when no segue is made.
            const auto segue = platform::Storyboard::main().makeSegue(identifier, source);
            const QString name = segue ? QString::fromLatin1(segue->destination()->metaObject()->className())
                                       : QString();
            if (segue)
                delete segue->destination();
            return name;
        };
        // showCategory opens another grid from a grid and a WordpressViewController from any other
        // screen; showProduct is only made from a grid.
        QCOMPARE(make(u"showCategory"_s, &grid), u"WooCommerceViewController"_s);
        QCOMPARE(make(u"showProduct"_s, &grid), u"ProductDetailViewController"_s);
        QCOMPARE(make(u"showCategory"_s, &other), u"WordpressViewController"_s);
        QCOMPARE(make(u"showProduct"_s, &other), QString());
    }

    void anUnsafeSiteSendsNothing_data()
    {
        QTest::addColumn<QString>("site");
        QTest::newRow("empty") << "";
        QTest::newRow("http elsewhere") << "http://shop.example.com/";
    }

    // The alert says why, and covers the whole window with its card in the middle, though the
    // grid presents it while it loads, before it is in the window.
    void anUnsafeSiteSendsNothing()
    {
        QFETCH(QString, site);
        // Overrides, for this test only, the site address that init set.
        ScopedConfig unsafe([&](Config::Settings &s) { s.shopSiteUrl = site; });
        AlertRecorder alerts;
        // A wide window, so the overlay's cover and centring are checked away from the phone size.
        // Nothing is queried and no items load, but exactly one alert explains why.
        WooCommerceViewController *grid = open({}, {1280, 800});
        QVERIFY(waitUntilQuiet());
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->message(), u"The shop is not set up: it has no secure site address."_s);
        QVERIFY(productQueries().isEmpty());
        QVERIFY(grid->items().isEmpty());

        QWidget *window = navigation->view();
        QWidget *overlay = alerts.last()->view();
        QCOMPARE(overlay->parentWidget(), window);
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->geometry(), window->rect());
        auto *card = overlay->findChild<QWidget *>(u"alertCard"_s);
        QVERIFY(card);
        // A tolerance of 2 pixels in Manhattan distance allows for rounding when the card is
        // centred.
        QTRY_VERIFY((card->geometry().center() - overlay->rect().center()).manhattanLength() <= 2);
        window->resize(900, 700); // the window is resized with the alert up
        // After the resize, the overlay must again cover the whole window and keep its card
        // centred.
        QTRY_COMPARE(overlay->geometry(), window->rect());
        QTRY_VERIFY((card->geometry().center() - overlay->rect().center()).manhattanLength() <= 2);
    }
};

APP_TEST_MAIN(WooCommerceViewControllerTest)
#include "tst_woocommerceviewcontroller.moc"
