/*
 * Exercises PhotosViewController as a Flickr gallery grid inside a navigation stack, fed by a
 * fixture server that serves gallery pages and 24 small PNGs. Each case routes the pages it needs,
 * opens the grid at a size and waits for paging to settle. It then checks the layout, the paging
 * and refresh rules, failure handling, which photo a tap opens and how cells are reused. init
 * gives page 1 six photos and page 2 none, so an untouched grid stops after two requests; cleanup
 * waits for requests in flight before tearing the navigation down. Animations run instantly and
 * the Flickr key is empty in every request.
 */
#include "AlertRecorder.h"
#include "FixtureServer.h"
#include "GalleryRecorder.h"
#include "GestureDriver.h"
#include "HttpRequestsInFlight.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "app/TabNavigationController.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "social/photos/PhotoCell.h"
#include "social/photos/PhotosViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using platform::IndexPath;

namespace {

const QString kGallery = u"72157721"_s;
// How many PNGs the server serves; picture() wraps around this count, so picture(25) is 1.png.
constexpr int kPictures = 24;

QString pageTarget(int page)
{
    // The key is empty because initTestCase clears it, which leaves api_key= bare.
    return u"/flickr/services/rest/?method=flickr.galleries.getPhotos&api_key=&gallery_id="_s + kGallery
           + u"&format=json&extras=path_alias,url_o,url_c,url_b,url_z&per_page=20&page="_s + QString::number(page);
}

QString picture(int number)
{
    return u"{{base}}/photos/%1.png"_s.arg(number % kPictures);
}

// A Flickr gallery page as the service sends it, wrapped; one photo per address ("" leaves url_c out).
QByteArray galleryPage(const QStringList &addresses)
{
    QJsonArray photos;
    for (const QString &address : addresses) {
        // Ids count up from 53600 in page order; a photo with an empty address gets no url_c key
        // at all.
        QJsonObject photo{{"id"_L1, QString::number(53600 + photos.size())}, {"title"_L1, u"Harbour"_s}};
        if (!address.isEmpty())
            photo.insert("url_c"_L1, address);
        photos.append(photo);
    }
    const QJsonObject answer{{"photos"_L1, QJsonObject{{"page"_L1, 1}, {"photo"_L1, photos}}}, {"stat"_L1, "ok"_L1}};
    return "jsonFlickrApi(" + QJsonDocument(answer).toJson(QJsonDocument::Compact) + ")\n";
}

QByteArray galleryPage(int first, int count)
{
    QStringList addresses;
    // count photos from picture(first) on; (0, 6) gives 0.png to 5.png.
    for (int number = first; number < first + count; ++number)
        addresses.append(picture(number));
    return galleryPage(addresses);
}

// Counts how often the grid reads its items again: a reload, not a new layout.
class CountingPhotos : public PhotosViewController
{
public:
    int reloads = 0;
    int numberOfItemsInSection(platform::CollectionView *view, int section) override
    {
        ++reloads;
        // The count still comes from PhotosViewController; only the call is tallied.
        return PhotosViewController::numberOfItemsInSection(view, section);
    }
};

} // namespace

class PhotosViewControllerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> roots;
    std::unique_ptr<platform::NavigationController> navigation;

    // A Flickr gallery grid inside a navigation stack, shown at size.
    CountingPhotos *open(const QSize &size = {375, 667}, const QStringList &params = {kGallery, u"gallery"_s})
    {
        auto *grid = new CountingPhotos;
        grid->params = params;
        // Replacing navigation destroys the stack from any earlier open in the same case.
        navigation = std::make_unique<platform::NavigationController>(grid);
        navigation->view()->resize(size);
        navigation->view()->show();
        return grid;
    }

    // Requests that reached the Flickr REST path since init cleared the log.
    int flickrRequests() const { return server.count(u"/flickr/services/rest/"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        // Instant animations let layout checks run without waiting for scrolls or refreshes to
        // finish.
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        roots = std::make_unique<ScopedConfig>([this](Config::Settings &settings) {
            settings.flickrApiRoot = server.base() + u"/flickr"_s;
            // An empty key, which pageTarget's bare api_key= expects.
            settings.flickrApiKey.clear();
        });
        for (int number = 0; number < kPictures; ++number)
            server.route(u"/photos/%1.png"_s.arg(number),
                         pngBytes(QColor::fromHsv((number * 47) % 360, 110, 215), {160, 120}), 200, "image/png");
        // An address with an encoded space, for the checks on how addresses reach the gallery.
        server.route(u"/photos/a%20b.png"_s, pngBytes(Qt::darkCyan), 200, "image/png");
    }
    void init()
    {
        server.clearLog();
        // Six photos on page 1, then an empty page 2 that ends the grid.
        server.route(pageTarget(1), galleryPage(0, 6));
        server.route(pageTarget(2), galleryPage({}));
    }
    void cleanup()
    {
        // No request may outlive the grid it was made for.
        QTRY_VERIFY(!httpRequestsInFlight());
        navigation.reset();
    }

    void squareColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("spacing"); // the points a row leaves over, spread over its gaps
        // 375 - 3 * 123 leaves 6 points for 2 gaps, 3 each.
        QTest::newRow("375: three columns") << 375 << 3 << 123 << 3;   // (375 - 2 * 2) / 3
        // 1024 - 8 * 126 leaves 16 points for 7 gaps, 2 each in whole points.
        QTest::newRow("1024: eight columns") << 1024 << 8 << 126 << 2; // (1024 - 7 * 2) / 8
        // Even this narrow, the grid keeps one column as wide as the view.
        QTest::newRow("100: still one column") << 100 << 1 << 100 << 1;
    }
    void squareColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, side);
        QFETCH(int, spacing);
        CountingPhotos *grid = open({width, 600});
        // Waiting for paging to end means both pages are in before the layout is read.
        QTRY_VERIFY(!grid->canLoadMore());
        platform::CollectionView *view = grid->collectionView();
        view->layoutIfNeeded();
        QCOMPARE(grid->metrics.columns(view), columns);
        QCOMPARE(view->cellForItem({0, 0})->size(), QSize(side, side));
        // The sixth photo's column and row, with the same gap across and down.
        QCOMPARE(view->cellForItem({0, 5})->pos(), QPoint(5 % columns, 5 / columns) * (side + spacing));
    }

    void emptyFirstPageEndsAtOnce()
    {
        // An empty first page: one request and the grid is done, with no alert.
        server.route(pageTarget(1), galleryPage({}));
        AlertRecorder alerts;
        CountingPhotos *grid = open();
        QTRY_VERIFY(!grid->canLoadMore());
        QVERIFY(grid->isFooterHidden());
        QVERIFY(grid->items().isEmpty());
        QVERIFY(waitUntilQuiet());
        // Page 2 is never asked for.
        QCOMPARE(server.targets().filter(u"/flickr/"_s), QStringList{pageTarget(1)});
        QCOMPARE(alerts.count(), 0);
    }

    // Photos without an address are empty cells: the grid ends only on an empty page.
    void pagesUntilAnEmptyPage()
    {
        // 20 + 3 + 1 photos over three pages, then an empty fourth: 24 in all.
        server.route(pageTarget(1), galleryPage(0, 20));
        server.route(pageTarget(2), galleryPage({picture(20), u""_s, picture(21)}));
        server.route(pageTarget(3), galleryPage({u""_s}));
        server.route(pageTarget(4), galleryPage({}));
        // At 300 points high, the seven rows of the first page run off screen, so the first page
        // alone does not reach the end.
        CountingPhotos *grid = open({375, 300});
        QTRY_COMPARE(grid->items().size(), 20);
        // Only page 1 so far, since nothing has handed out the last cell.
        QCOMPARE(flickrRequests(), 1);
        // Handing out the last cell asks for the next page (a reload hands it out again).
        const auto scrolledToTheEnd = [grid] {
            grid->collectionView()->scrollToItem({0, int(grid->items().size()) - 1});
            return !grid->canLoadMore();
        };
        QTRY_VERIFY(scrolledToTheEnd());
        // page() names the next page to ask for: it moved past the empty fourth page to 5.
        QCOMPARE(grid->page(), 5);
        QCOMPARE(grid->items().size(), 24);
        QVERIFY(grid->isFooterHidden());
        grid->collectionView()->scrollToItem({0, 23});
        // Handing out the last cell again after the end asks for nothing more, as the target list
        // below shows.
        grid->cellForItemAt(grid->collectionView(), {0, 23});
        QVERIFY(waitUntilQuiet());
        QCOMPARE(server.targets().filter(u"/flickr/"_s),
                 QStringList({pageTarget(1), pageTarget(2), pageTarget(3), pageTarget(4)}));
    }

    // An album whose photos carry no address at all (no "url_c") still pages to its end: its
    // photos are placeholder squares on screen, the last of which asks for the next page.
    void photosWithoutAddressesStillPage()
    {
        // Four photos without url_c on page 1, then init's empty page 2.
        server.route(pageTarget(1), galleryPage({u""_s, u""_s, u""_s, u""_s}));
        CountingPhotos *grid = open();
        QTRY_VERIFY(!grid->canLoadMore());
        QCOMPARE(server.targets().filter(u"/flickr/"_s), QStringList({pageTarget(1), pageTarget(2)}));
        QVERIFY(grid->isFooterHidden());
        platform::CollectionView *view = grid->collectionView();
        view->layoutIfNeeded();
        QCOMPARE(grid->items().size(), 4);
        auto *last = qobject_cast<PhotoCell *>(view->cellForItem({0, 3}));
        QVERIFY(last && last->isVisible());
        // The cell holds no image, yet must not be blank.
        QVERIFY(last->imageView()->image().isNull());
        // Seen as photos, not as the page behind them.
        QWidget *window = last->window();
        // Grabs the window area where the last cell sits, so the check sees what is painted there.
        const QImage shown = window->grab(QRect(last->mapTo(window, QPoint(0, 0)), last->size())).toImage();
        QVERIFY(!shown.isNull());
        // Near both corners and at the centre, no pixel may be white.
        for (const QPoint &point : {QPoint(1, 1), shown.rect().center(), shown.rect().bottomRight() - QPoint(1, 1)})
            QVERIFY2(shown.pixelColor(point) != QColor(Qt::white), qPrintable(shown.pixelColor(point).name()));
    }

    void refreshReturnsToPageOneAndDropsAHeldAnswer()
    {
        // Page 2 has six more photos, but the server holds its answer until release.
        server.route(pageTarget(2), galleryPage(6, 6));
        server.hold(pageTarget(2));
        CountingPhotos *grid = open({375, 130}); // one row: the last cell is not on screen
        QTRY_COMPARE(grid->items().size(), 6);
        // With the last cell off screen, handing it out by hand is what asks for page 2.
        grid->cellForItemAt(grid->collectionView(), {0, 5});
        QTRY_COMPARE(flickrRequests(), 2);
        // Acts as a pull to refresh: the refresher starts and signals its change.
        grid->refresher()->beginRefreshing();
        Q_EMIT grid->refresher()->valueChanged();
        // The refresh clears the items and returns to page 1 at once, before any answer.
        QVERIFY(grid->items().isEmpty());
        QCOMPARE(grid->page(), 1);
        QVERIFY(!grid->isFooterHidden());
        QTRY_COMPARE(grid->items().size(), 6);
        // The new page 1 answer ends the refresh.
        QVERIFY(!grid->refresher()->isRefreshing());
        // The held page 2 answer now arrives late and is dropped, so the items stay at six.
        server.release(pageTarget(2));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(grid->items().size(), 6);
        // Had the dropped answer counted, page() would read 3.
        QCOMPARE(grid->page(), 2);
        // Page 1 is asked for twice; the held page 2 is not asked for again.
        QCOMPARE(server.targets().filter(u"/flickr/"_s), QStringList({pageTarget(1), pageTarget(2), pageTarget(1)}));
    }

    void failedFirstPageSaysSo_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("logLine");
        // With the closed port, the request fails; without a kind it never leaves and logs Invalid
        // configuration.
        QTest::newRow("nothing listens") << QStringList{kGallery, u"gallery"_s} << QString();
        QTest::newRow("no kind of album") << QStringList{kGallery} << u"Invalid configuration"_s;
    }
    void failedFirstPageSaysSo()
    {
        QFETCH(QStringList, params);
        QFETCH(QString, logLine);
        ScopedConfig closed([](Config::Settings &settings) {
            // Points Flickr at a port where nothing listens.
            settings.flickrApiRoot = FixtureServer::closedPortUrl(u"/flickr"_s).toString();
        });
        AlertRecorder alerts;
        LogCapture log;
        CountingPhotos *grid = open({375, 667}, params);
        // Exactly one alert, for the first page.
        QTRY_COMPARE(alerts.count(), 1);
        QCOMPARE(alerts.last()->title(), u"Error"_s);
        QVERIFY(alerts.last()->message().startsWith(u"We weren't able to connect to the server."_s));
        QVERIFY(grid->isFooterHidden());
        // A failed first page leaves page() at 1 and loading still allowed, so it can be tried
        // again.
        QCOMPARE(grid->page(), 1);
        QVERIFY(grid->canLoadMore());
        if (!logLine.isEmpty())
            QVERIFY(log.contains(logLine));
    }

    // A later page that fails leaves the grid as it is; reaching the end asks for that page again.
    void failedLaterPageIsAskedForAgain()
    {
        FixtureServer::Reply dropped;
        // Page 2's answer is cut off after its headers.
        dropped.drop = FixtureServer::Drop::AfterHead;
        server.route(pageTarget(2), dropped);
        AlertRecorder alerts;
        CountingPhotos *grid = open({375, 400}); // the whole grid and its footer on screen
        QTRY_COMPARE(grid->items().size(), 6);
        QTRY_COMPARE(flickrRequests(), 2);
        QVERIFY(waitUntilQuiet());
        // After the failure, page() stays at 2 and more can still load, with no alert; the footer
        // keeps its spinner running.
        QCOMPARE(grid->page(), 2);
        QVERIFY(grid->canLoadMore());
        QCOMPARE(alerts.count(), 0);
        QVERIFY(!grid->isFooterHidden());
        QVERIFY(grid->footerView() && grid->footerView()->isVisible());
        QVERIFY(grid->footerView()->activityIndicator()->isAnimating());
        // Page 2 now answers empty; handing out the last cell again asks for it, and the grid
        // ends.
        server.route(pageTarget(2), galleryPage({}));
        grid->cellForItemAt(grid->collectionView(), {0, 5});
        QTRY_VERIFY(!grid->canLoadMore());
        QCOMPARE(server.targets().filter(u"/flickr/"_s).last(), pageTarget(2));
    }

    // The gallery shows the web addresses as they came and starts at the tapped photo.
    void tapOpensTheGallery_data()
    {
        QTest::addColumn<QString>("secondPhoto");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("start");
        // Tapping cell 4 of six web photos opens six pictures at index 4.
        QTest::newRow("all on the web") << picture(1) << 6 << 4;
        // An ftp address is left out of the gallery, so five pictures remain and cell 4 becomes
        // index 3.
        QTest::newRow("an earlier photo not on the web") << u"ftp://{{base}}/photos/1.png"_s << 5 << 3;
    }
    void tapOpensTheGallery()
    {
        QFETCH(QString, secondPhoto);
        QFETCH(int, pictures);
        QFETCH(int, start);
        // The first address carries an encoded space.
        server.route(pageTarget(1), galleryPage({u"{{base}}/photos/a%20b.png"_s, secondPhoto, picture(2), picture(3),
                                                 picture(4), picture(5)}));
        GalleryRecorder galleries;
        CountingPhotos *grid = open();
        QTRY_VERIFY(!grid->canLoadMore());
        platform::CollectionView *view = grid->collectionView();
        view->layoutIfNeeded();
        // Clicks the centre of the fifth cell in the viewport.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cellForItem({0, 4})->geometry().center());
        QCOMPARE(galleries.presented.size(), 1);
        platform::Gallery *gallery = galleries.last();
        QCOMPARE(gallery->pictures().size(), pictures);
        QCOMPARE(gallery->currentIndex(), start);
        QCOMPARE(gallery->pictures().at(start), QUrl(server.base() + u"/photos/4.png"_s));
        // The first picture is compared in its encoded form, so its %20 must survive as sent.
        QCOMPARE(gallery->pictures().first().toEncoded(), (server.base() + u"/photos/a%20b.png"_s).toUtf8());
    }

    // A tap on a photo opens that photo, whatever the cells before it hold; a photo without a
    // picture to show (a grey square) opens nothing.
    void aTapOpensTheTappedPhoto_data()
    {
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QString>("shown"); // empty: no gallery
        QTest::newRow("the cell after a grey one") << 2 << u"/photos/2.png"_s;
        QTest::newRow("after a grey one and one not on the web") << 4 << u"/photos/4.png"_s;
        QTest::newRow("a grey cell") << 1 << QString();
        QTest::newRow("the grey last cell") << 5 << QString();
    }
    void aTapOpensTheTappedPhoto()
    {
        QFETCH(int, tapped);
        QFETCH(QString, shown);
        // Cells: 0 on the web, 1 without url_c, 2 on the web, 3 ftp, 4 on the web, 5 without
        // url_c.
        server.route(pageTarget(1),
                     galleryPage({picture(0), u""_s, picture(2), u"ftp://{{base}}/photos/3.png"_s, picture(4), u""_s}));
        GalleryRecorder galleries;
        CountingPhotos *grid = open();
        QTRY_VERIFY(!grid->canLoadMore());
        platform::CollectionView *view = grid->collectionView();
        view->layoutIfNeeded();
        QWidget *window = view->window();
        const QWidget *cell = view->cellForItem({0, tapped});
        // A tap in window coordinates at the cell's centre.
        GestureDriver(window).tap(cell->mapTo(window, cell->rect().center()));
        if (shown.isEmpty()) {
            QCOMPARE(galleries.presented.size(), 0);
            return;
        }
        QCOMPARE(galleries.presented.size(), 1);
        const platform::Gallery *gallery = galleries.last();
        // The gallery's current picture must be the tapped cell's, whatever cells before it were
        // left out.
        QCOMPARE(gallery->pictures().value(gallery->currentIndex()), QUrl(server.base() + shown));
    }

    void rotationChangesColumnsWithoutReload()
    {
        CountingPhotos *grid = open({375, 667});
        QTRY_VERIFY(!grid->canLoadMore());
        platform::CollectionView *view = grid->collectionView();
        view->layoutIfNeeded();
        // Three columns of 123 with gaps of 3: cell 3 starts the second row at 126.
        QCOMPARE(view->cellForItem({0, 3})->y(), 123 + 3); // second row
        const int reloads = grid->reloads;
        // Turned to landscape: 667 wide takes five columns.
        navigation->view()->resize(667, 375);
        view->layoutIfNeeded();
        QCOMPARE(grid->metrics.columns(view), 5);
        QCOMPARE(view->cellForItem({0, 3})->y(), 0);
        // (667 - 4 * 2) / 5 = 659 / 5, which is 131 in whole points.
        QCOMPARE(view->cellForItem({0, 0})->width(), (667 - 8) / 5);
        // The new columns come from layout alone; the items were not read again.
        QCOMPARE(grid->reloads, reloads);
        QVERIFY(waitUntilQuiet());
        // Only the two requests of opening; turning the view asks for no page.
        QCOMPARE(flickrRequests(), 2);
    }

    // A reused cell shows nothing of its earlier photo, even when the new one has no thumbnail.
    void reusedCellIsCleared()
    {
        PhotoCell cell;
        const QString shown = server.base() + u"/photos/7.png"_s;
        // A cell showing a picture loaded from the server.
        cell.setPhoto(Photo{shown, shown});
        QTRY_VERIFY(!cell.imageView()->image().isNull());
        // With no thumbnail, the old picture goes at once.
        cell.setPhoto(Photo{shown, std::nullopt});
        QVERIFY(cell.imageView()->image().isNull());
        // It stays gone after any load still running for the old photo has finished.
        QVERIFY(waitUntilQuiet());
        QVERIFY(cell.imageView()->image().isNull());
        // A thumbnail that is not on the web shows nothing either.
        cell.setPhoto(Photo{shown, u"ftp://example.org/1.png"_s});
        QVERIFY(cell.imageView()->image().isNull());
    }

    // A Flickr tab on a phone, as the app shows it.
    void flickrTabOnAPhone()
    {
        server.route(pageTarget(1), galleryPage(0, 20));
        // A plain PhotosViewController with a title, pushed into a tab controller that navigation
        // then owns.
        auto *grid = new PhotosViewController;
        grid->params = QStringList{kGallery, u"gallery"_s};
        grid->setTitle(u"Camera Club"_s);
        auto *tab = new TabNavigationController;
        tab->pushViewController(grid, false);
        navigation.reset(tab);
        // A phone-sized 390 by 844 view, which gives three columns.
        tab->view()->resize(390, 844);
        tab->view()->show();
        QTRY_COMPARE(grid->items().size(), 20);
        // Waits for every picture to load, so the screenshot shows them.
        QTRY_VERIFY(platform::ImageLoader::isIdle());
        QVERIFY(waitUntilQuiet());
        QCOMPARE(grid->metrics.columns(grid->collectionView()), 3);
        // Saves a screenshot of the tab; the test compares nothing against it.
        tab->view()->grab().save(u"/tmp/photos_flickr_tab.png"_s);
    }
};

APP_TEST_MAIN(PhotosViewControllerTest)
#include "tst_photosviewcontroller.moc"
