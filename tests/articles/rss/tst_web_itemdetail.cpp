/*
 * Tests ItemDetailViewController on screen against a local FixtureServer that serves pages and PNG
 * pictures. ShownDetail pushes the detail over a placeholder root in a plain navigation stack that
 * prefers large titles. DetailOnTab pushes it onto a TabNavigationController, whose gradient bar
 * can turn transparent over the header picture. Recorders capture share sheets and galleries, and
 * after a tap the tests read which page screen was pushed. The checks cover Play and Share, the
 * title and date labels, the header picture and gallery, the bar's transparency while scrolling,
 * the web article's height and links, and colour emoji.
 */
#include "ActivitySheetRecorder.h"
#include "BarButtons.h"
#include "BarLayout.h"
#include "FixtureServer.h"
#include "GalleryRecorder.h"
#include "HeaderCap.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WebPageDriver.h"
#include "app/TabNavigationController.h"
#include "app/startup/MainStoryboard.h"
#include "articles/rss/ItemDetailViewController.h"
#include "articles/web/ShareToWebView.h"
#include "articles/web/WebViewController.h"
#include "listkit/cells/ImageView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

using namespace Qt::StringLiterals;
using platform::FeedItem;
Q_DECLARE_METATYPE(platform::FeedItem)

namespace {

// A shown push button with that text in window, as a sheet shows its choices.
QPushButton *shownButton(QWidget *window, const QString &text)
{
    // Returns the first visible match and skips hidden buttons with the same text.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text() == text)
            return button;
    }
    return nullptr;
}

// The detail pushed over a list in a navigation stack on screen.
struct ShownDetail
{
    // The placeholder root lets the detail be pushed on top of it, so it gets a back button, as it
    // would over a list.
    platform::NavigationController navigation{new platform::ViewController};
    ItemDetailViewController *detail = new ItemDetailViewController;

    explicit ShownDetail(const FeedItem &item, QSize window = {390, 844})
    {
        detail->item = item;
        navigation.navigationBar()->setPrefersLargeTitles(true); // as the lists ask
        navigation.view()->resize(window);
        navigation.view()->show();
        // Pushes without animation so that the checks can run right away.
        navigation.pushViewController(detail, false);
        // Forces the view to load so that the labels, image view and bar items exist before the
        // test reads them.
        detail->loadViewIfNeeded();
    }

    // The right bar items in the order the navigation item holds them.
    QList<platform::BarButtonItem *> barItems() const { return detail->navigationItem()->rightBarButtonItems(); }
    // The bar's button titled title; null when it has none.
    platform::BarButtonItem *barItem(const QString &title) const
    {
        const QList<platform::BarButtonItem *> items = barItems();
        const auto found = std::find_if(items.begin(), items.end(), [&](auto *item) { return item->title() == title; });
        // Returns null when no item has that title.
        return found == items.end() ? nullptr : *found;
    }
    // The address of the web page screen pushed on top, if one was.
    QString openedPage() const
    {
        auto *page = qobject_cast<WebViewController *>(navigation.topViewController());
        // The first parameter of a WebViewController on top of the stack, or an empty string when
        // the top screen is something else.
        return page ? page->params.value_or(QStringList()).value(0) : QString();
    }
};

// The detail pushed over a list in a tab's navigation stack on screen, whose bar turns transparent
// over a picture.
struct DetailOnTab
{
    TabNavigationController tab;
    ItemDetailViewController *detail = new ItemDetailViewController;

    explicit DetailOnTab(const FeedItem &item)
    {
        // A placeholder root stands in for the list, so the detail is pushed as the second screen.
        tab.setViewControllers({new platform::ViewController});
        tab.view()->resize(390, 844);
        tab.view()->show();
        detail->item = item;
        // Unlike ShownDetail, the view is not loaded here, so the tests wait with QTRY for the
        // picture and the layout.
        tab.pushViewController(detail, false);
    }
};

} // namespace

class ItemDetailTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // The full address of a path on the fixture server, as a string.
    QString address(const QString &path) const { return server.url(path).toString(); }

    // How far the article's text reaches below the view that shows it.
    static int textOverflow(platform::WebView *web)
    {
        QVariant bottom;
        // Returns the bottom edge of the body's last paragraph in view coordinates, rounded up.
        web->evaluateJavaScript(QStringLiteral("(function(){var p=document.querySelector('body p:last-of-type');"
                                               "return Math.ceil(p.getBoundingClientRect().bottom);})()"),
                                web, [&](const QVariant &value) { bottom = value; });
        // QTRY_VERIFY returns from the enclosing function when it fails, so it is wrapped in a
        // void lambda inside this method that returns an int.
        [&] { QTRY_VERIFY(bottom.isValid()); }();
        // Only overflow counts: a bottom at 850 in an 844-high view gives 6, and any bottom that
        // fits gives 0.
        return qMax(0, bottom.toInt() - web->height());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registers the main storyboard so that the detail's pushes can find their screens. Each
        // /page request gets a small HTML page.
        registerMainStoryboard();
        server.route(QStringLiteral("/page"), "<html><body>page</body></html>", 200, "text/html");
    }

    void playsTheItemsMedia_data()
    {
        QTest::addColumn<FeedItem>("item");
        QTest::addColumn<int>("barItems");
        QTest::addColumn<QString>("opens");
        FeedItem media;
        media.mediaContents = {{address(QStringLiteral("/page?video"))}};
        media.enclosureUrl = address(QStringLiteral("/page?audio"));
        // Both sources are present, so Play opens the media content rather than the enclosure. Two
        // bar items mean Play and Share.
        QTest::newRow("media content first") << media << 2 << address(QStringLiteral("/page?video"));
        FeedItem enclosure;
        enclosure.enclosureUrl = address(QStringLiteral("/page?audio"));
        QTest::newRow("enclosure only") << enclosure << 2 << address(QStringLiteral("/page?audio"));
        FeedItem emptyEnclosure;
        emptyEnclosure.enclosureUrl = QString();
        // An empty enclosure leaves only Share, and nothing is opened.
        QTest::newRow("empty enclosure") << emptyEnclosure << 1 << QString();
        FeedItem unsafe;
        unsafe.enclosureUrl = QStringLiteral("javascript:alert(1)");
        // A javascript: enclosure still shows Play, but tapping it opens no page.
        QTest::newRow("no web address") << unsafe << 2 << QString();
    }
    void playsTheItemsMedia()
    {
        QFETCH(FeedItem, item);
        QFETCH(int, barItems);
        QFETCH(QString, opens);
        ShownDetail shown(item);
        QCOMPARE(shown.barItems().size(), barItems);
        // The share item at the right edge, the play item to its left.
        const QList<platform::BarButtonItem *> seen = rightItemsOutermostFirst(&shown.navigation);
        QCOMPARE(seen, shown.barItems());
        QCOMPARE(seen.first()->title(), QStringLiteral("Share"));
        // Tap Play only when it is present, so the empty-enclosure row checks that nothing opens
        // without it.
        if (platform::BarButtonItem *play = shown.barItem(QStringLiteral("Play")))
            QVERIFY(tapBarButton(shown.detail, play));
        QCOMPARE(shown.openedPage(), opens);
    }

    void sharesTheLinkWithAnOpenInAppActivity_data()
    {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::addColumn<bool>("shared");
        QTest::newRow("web link") << std::optional(address(QStringLiteral("/page?story"))) << true;
        QTest::newRow("no link") << std::optional<QString>() << false;
        QTest::newRow("script link") << std::optional(QStringLiteral("javascript:alert(1)")) << false;
    }
    void sharesTheLinkWithAnOpenInAppActivity()
    {
        QFETCH(std::optional<QString>, link);
        QFETCH(bool, shared);
        ActivitySheetRecorder sheets;
        FeedItem item;
        item.link = link;
        ShownDetail shown(item);
        // Share is tapped in every row; a sheet is expected only for a web link.
        QVERIFY(tapBarButton(shown.detail, shown.barItem(QStringLiteral("Share"))));
        QCOMPARE(sheets.presented.size(), shared ? 1 : 0);
        if (!shared)
            return;
        // The sheet shares the link string alone, and it offers one extra activity.
        QCOMPARE(sheets.last()->items(), QStringList{*link});
        QCOMPARE(sheets.last()->activities().size(), 1);
        auto *openInApp = qobject_cast<ShareToWebView *>(sheets.last()->activities().first());
        QVERIFY(openInApp);
        // The open-in-app activity is bound to this navigation stack, so the page it opens is
        // pushed there.
        QCOMPARE(openInApp->navController.data(), &shown.navigation);
    }

    void showsTitleAndDate_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        // A UTC date is shown as year-month-day and 24-hour time, and an invalid date leaves the
        // subtitle empty.
        QTest::newRow("dated") << QDateTime(QDate(2002, 10, 2), QTime(11, 0, 5), Qt::UTC) << "2002-10-02 11:00:05";
        QTest::newRow("undated") << QDateTime() << "";
    }
    void showsTitleAndDate()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        FeedItem item;
        // The markup in the title must appear literally: the label is plain text, so the tags are
        // neither rendered nor stripped.
        item.title = QStringLiteral("<b>Ferries</b> & tides");
        item.pubDate = date;
        ShownDetail shown(item);
        QCOMPARE(shown.detail->nameLabel()->text(), *item.title);
        QCOMPARE(shown.detail->nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(shown.detail->subTitleLabel()->text(), text);
        // The detail does not show a large title, even though the stack prefers large titles.
        QVERIFY(!shown.navigation.navigationBar()->showsLargeTitle());
    }

    void headerImageOpensTheGallery()
    {
        // Serves a 40 by 30 PNG that the header picture loads from the item's first media back
        // link.
        server.route(QStringLiteral("/img/ferry.png"), pngBytes(Qt::darkBlue, {40, 30}), 200, "image/png");
        GalleryRecorder galleries;
        FeedItem item;
        item.mediaBackLinks = QStringList{address(QStringLiteral("/img/ferry.png"))};
        ShownDetail shown(item);
        QVERIFY(!shown.detail->imageView()->isHidden());
        // aspectRatio is set only once the picture has loaded and its size is known.
        QTRY_VERIFY(shown.detail->imageView()->aspectRatio != nullptr);
        // Opening the gallery presents the header picture's URL as the only picture.
        shown.detail->initGallery();
        QCOMPARE(galleries.presented.size(), 1);
        QCOMPARE(galleries.last()->pictures(), QList<QUrl>{server.url(QStringLiteral("/img/ferry.png"))});
    }

    // The window sizes come from addHeaderWindowRows, and verifyHeaderHeight checks the header
    // against the 400 by 300 picture.
    void headerHeightFollowsTheWindow_data() { addHeaderWindowRows(); }
    void headerHeightFollowsTheWindow()
    {
        QFETCH(QSize, window);
        server.route(QStringLiteral("/img/tall.png"), pngBytes(Qt::darkBlue, {400, 300}), 200, "image/png");
        FeedItem item;
        item.title = QStringLiteral("Ferries");
        item.mediaBackLinks = QStringList{address(QStringLiteral("/img/tall.png"))};
        ShownDetail shown(item, window);
        verifyHeaderHeight(shown.navigation.view(), shown.detail->imageView(), shown.detail->nameLabel(), {400, 300});
    }

    // "Open in App" from the share sheet pushes the page with its bar and back button, also where
    // the page opens scrolled to an anchor; back on the item, its bar is as it was over its
    // picture, and the page has not moved.
    void pageOpenedInTheAppHasItsBarAndTheItemKeepsItsOwn()
    {
        // The link points at an anchor far down a page whose first paragraph is 3000 pixels tall,
        // so opening it must scroll.
        server.route(QStringLiteral("/img/wide.png"), pngBytes(Qt::darkBlue, {40, 30}), 200, "image/png");
        server.route(
            QStringLiteral("/notices"),
            "<html><body><p style=\"height:3000px\">Notices</p><p id=\"last\">Lost and found</p></body></html>", 200,
            "text/html");
        FeedItem item;
        item.link = address(QStringLiteral("/notices#last"));
        item.mediaBackLinks = QStringList{address(QStringLiteral("/img/wide.png"))};
        DetailOnTab shown(item);
        TabNavigationController &tab = shown.tab;
        ItemDetailViewController *detail = shown.detail;
        QTRY_VERIFY(detail->imageView()->aspectRatio != nullptr);
        // 390 times 30/40 is 292.5, which the header shows as 293.
        QTRY_COMPARE(detail->imageView()->height(), 293); // 390 wide at 40:30
        // Records where the header sits, so that after coming back the test can check that nothing
        // moved.
        const QRect opened(detail->imageView()->mapTo(tab.view(), QPoint()), detail->imageView()->size());

        QTest::mouseClick(shownBarButton(tab, platform::Strings::localized(QStringLiteral("share"))), Qt::LeftButton);
        QPushButton *openInApp = nullptr;
        // The share sheet's Open button appears only after the sheet has been presented, so the
        // test waits for it and keeps it.
        QTRY_VERIFY(
            (openInApp = shownButton(tab.view()->window(), platform::Strings::localized(QStringLiteral("open")))));
        QTest::mouseClick(openInApp, Qt::LeftButton);
        auto *page = qobject_cast<WebViewController *>(tab.topViewController());
        QVERIFY(page);
        // Both screens must have finished dismissing the sheet before the page is checked.
        QTRY_VERIFY(!page->presentedViewController() && !detail->presentedViewController());
        // A scroll position past 2000 shows that the page moved to the #last anchor below the tall
        // paragraph.
        QTRY_VERIFY(page->webView()->scrollPosition().y() > 2000);
        QVERIFY(!tab.isNavigationBarHidden());
        QVERIFY(tab.navigationBar()->isVisible());
        QVERIFY(shownBackButton(tab));
        // The page's content starts just below the bar rather than under it, unlike the detail
        // over its picture.
        QVERIFY(!tab.contentExtendsUnderBar());
        QCOMPARE(tab.topViewController()->view()->mapTo(tab.view(), QPoint()).y(), tab.getNavigationBarHeight());

        QTest::mouseClick(shownBackButton(tab), Qt::LeftButton);
        QTRY_COMPARE(tab.topViewController(), detail);
        QVERIFY(!tab.isNavigationBarHidden());
        QVERIFY(tab.navigationBar()->isVisible());
        QVERIFY(shownBackButton(tab));
        // Back on the detail, the gradient bar is transparent over the picture again.
        QVERIFY(tab.gradientView() && tab.gradientView()->isTransparent());
        QTRY_COMPARE(QRect(detail->imageView()->mapTo(tab.view(), QPoint()), detail->imageView()->size()), opened);
    }

    void withoutImageTheContentStartsBelowTheBar()
    {
        GalleryRecorder galleries;
        // An item with no picture.
        ShownDetail shown(FeedItem{});
        QVERIFY(shown.detail->imageView()->isHidden());
        // The hidden image keeps a height of 10, and initGallery presents nothing.
        QCOMPARE(shown.detail->imageViewHeight(), 10);
        shown.detail->initGallery();
        QVERIFY(galleries.presented.isEmpty());
    }

    void barTurnsOpaqueOnceTheImageHasScrolledAway()
    {
        server.route(QStringLiteral("/img/wide.png"), pngBytes(Qt::darkBlue, {40, 30}), 200, "image/png");
        FeedItem item;
        item.mediaBackLinks = QStringList{address(QStringLiteral("/img/wide.png"))};
        item.description = QStringLiteral("<p style=\"height:3000px\">Long story</p>");
        DetailOnTab shown(item);
        TabNavigationController &tab = shown.tab;
        ItemDetailViewController *detail = shown.detail;
        // Over the picture, the bar starts out transparent.
        QTRY_VERIFY(tab.gradientView() && tab.gradientView()->isTransparent());
        // The content must be at least 3000 high before the scroll view can go past the picture.
        QTRY_VERIFY(detail->contentWebView()->height() >= 3000);
        QTRY_VERIFY(detail->imageView()->aspectRatio != nullptr);
        // The picture's height follows its aspect ratio in a later layout pass.
        QScrollBar *scroll = detail->scrollView()->verticalScrollBar();
        QTRY_VERIFY(scroll->maximum() > 0);
        int lastHeight = -1;
        // std::exchange stores the current height and returns the previous one, so the check
        // passes only once two successive polls see the same height.
        QTRY_VERIFY(std::exchange(lastHeight, detail->imageView()->height()) == detail->imageView()->height());
        // The picture must be taller than the bar plus one, so that threshold minus one is still a
        // positive scroll offset.
        QVERIFY(detail->imageView()->height() > tab.getNavigationBarHeight() + 1);

        // The scroll offset at which the picture's bottom meets the bar's bottom. One point either
        // side must flip the bar between opaque and transparent.
        const int threshold = detail->imageView()->height() - tab.getNavigationBarHeight();
        scroll->setValue(threshold + 1);
        QVERIFY(!tab.gradientView()->isTransparent());
        scroll->setValue(threshold - 1);
        QVERIFY(tab.gradientView()->isTransparent());

        tab.popViewController(false);
        // After the detail is popped, the bar is not left transparent.
        QVERIFY(!tab.gradientView() || !tab.gradientView()->isTransparent());
    }

    void articleHeightFollowsTheWidth()
    {
        FeedItem item;
        // A long article whose wrapped height depends on the width of the view.
        item.description = QStringLiteral("<p>%1</p>").arg(QStringLiteral("Ferries wait for the tide. ").repeated(120));
        ShownDetail shown(item);
        platform::WebView *web = shown.detail->contentWebView();
        QTRY_VERIFY(web->height() > 600);
        // However long the article, no scroll bar comes to narrow it after it was measured.
        QVERIFY(!shown.detail->scrollView()->verticalScrollBar()->isVisible());
        // The article uses the full width of the window, and the last paragraph fits inside the
        // measured height.
        QCOMPARE(web->width(), 390);
        const int atPhoneWidth = web->height();
        QCOMPARE(textOverflow(web), 0);

        // A narrower window wraps more lines, so the article must grow and still fit.
        shown.navigation.view()->resize(260, 844);
        QTRY_VERIFY(web->height() > atPhoneWidth);
        QTRY_COMPARE(textOverflow(web), 0);

        // A wider window makes it shorter, but it must stay taller than 200.
        shown.navigation.view()->resize(700, 844);
        QTRY_VERIFY(web->height() < atPhoneWidth);
        QTRY_COMPARE(textOverflow(web), 0);
        QVERIFY(web->height() > 200);
    }

    void articleStandsAtFullHeightAndLinksOpenInTheApp()
    {
        FeedItem item;
        // The 1500-pixel paragraph makes the web view stand at full height, and the link that
        // follows is clicked below.
        item.contentEncoded = QStringLiteral("<img src=\"x.png\"><p style=\"height:1500px\">Long story</p>"
                                             "<a id=\"more\" href=\"%1\">more</a>")
                                  .arg(address(QStringLiteral("/page?more")));
        ShownDetail shown(item);
        platform::WebView *web = shown.detail->contentWebView();
        QTRY_VERIFY(web->height() >= 1500);

        bool clicked = false;
        // Clicks the link from script; the callback runs after the script has finished.
        web->evaluateJavaScript(QStringLiteral("document.getElementById('more').click(); true"), shown.detail,
                                [&](const QVariant &) { clicked = true; });
        QTRY_VERIFY(clicked);
        // Following a link in the article pushes an in-app page with that address onto the stack.
        QTRY_COMPARE(shown.openedPage(), address(QStringLiteral("/page?more")));
    }

    // An emoji in the text is drawn in its colours, not as the black glyph a text font has for
    // the same character.
    void emojiAreDrawnInColour()
    {
        FeedItem item;
        // A snowflake followed by the emoji variation selector, drawn large so that enough pixels
        // can be sampled.
        item.description = u"<span id=\"flake\" style=\"font-size:64px\">\u2744\uFE0F</span> Snow"_s;
        ShownDetail shown(item);
        platform::WebView *web = shown.detail->contentWebView();
        QTRY_VERIFY(web->height() > 64);
        // Reads the span's box in the web view's coordinates as left, top, width and height.
        const QVariantList box = evaluate(web, u"(function(){var r=document.getElementById('flake')"
                                               ".getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()"_s)
                                     .toList();
        QCOMPARE(box.size(), 4);
        const QRect glyph(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt());
        const auto colouredPixels = [&] {
            // Grabs only the glyph's box from the web view and counts the saturated pixels in it.
            const QImage drawn = web->grab(glyph).toImage();
            int coloured = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    // Grey, black and white have no saturation, the emoji's pale blue some.
                    if (drawn.pixelColor(x, y).hsvSaturation() > 50)
                        ++coloured;
                }
            }
            return coloured;
        };
        // Waits, because the page may paint after it has been laid out; more than 50 coloured
        // pixels means the glyph was drawn in colour.
        QTRY_VERIFY(colouredPixels() > 50);
    }
};

APP_TEST_MAIN(ItemDetailTest)
#include "tst_web_itemdetail.moc"
