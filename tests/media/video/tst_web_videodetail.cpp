/*
 * Checks the video detail screen, shown through ShownDetail as the second screen of a tab's
 * navigation stack and served by a local FixtureServer. It covers how the description web view
 * sizes itself, opens links and renders text versus markup. It also covers the title labels, the
 * header picture, the bar's transparency while the page scrolls, the related-video strip and
 * sharing. initTestCase routes the static clip, page and header picture and points the YouTube API
 * root at the server; init only clears the request log. Most checks wait with QTRY and read the
 * description's state by evaluating JavaScript in it.
 */
#include "ActivitySheetRecorder.h"
#include "FixtureServer.h"
#include "HeaderCap.h"
#include "PngBytes.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "WaitUntilQuiet.h"
#include "WebPageDriver.h"
#include "app/TabNavigationController.h"
#include "articles/ArticlesScreens.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/DetailPage.h"
#include "articles/web/WebViewController.h"
#include "listkit/cells/ImageView.h"
#include "listkit/cells/PostCellLarge.h"
#include "media/MediaScreens.h"
#include "media/video/VideoDetailViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Passed as the third parameter and expected at the end of the related-search path.
const QString apiKey = u"AIzaTestKey"_s;

// A null pointer gives nullopt, so data rows can state that an id or link is absent.
std::optional<QString> text(const char *value)
{
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

// A detail pushed over a plain screen in a tab's navigation stack on a phone-sized window.
struct ShownDetail
{
    // The tab holds the stack. Since a plain screen sits under the detail, any further push makes
    // the count three.
    TabNavigationController tab;
    VideoDetailViewController *detail = new VideoDetailViewController;

    ShownDetail(std::shared_ptr<Video> video, const QStringList &params, QSize window = {390, 844})
    {
        detail->video = std::move(video);
        detail->params = params;
        tab.setViewControllers({new platform::ViewController});
        tab.view()->resize(window);
        tab.view()->show();
        tab.pushViewController(detail, false);
        // Loading the view here means page(), its labels and the image view exist as soon as the
        // constructor returns.
        detail->loadViewIfNeeded();
    }
};

} // namespace

class VideoDetailTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> hosts;

    QString address(const QString &path) const { return server.url(path).toString(); }

    // Without a YouTube or Vimeo id, the description is treated as markup.
    std::shared_ptr<Video> wordpressVideo(const QString &description) const
    {
        auto video = std::make_shared<Video>();
        video->title = u"Harbour at dawn"_s;
        video->description = description;
        return video;
    }

    // A video whose description is loaded, with an element of the given id in it.
    void waitForDescription(const ShownDetail &shown, const QString &id)
    {
        // A height above 1 means the description has been laid out. Only then is the element
        // looked for.
        ArticleWebView *web = shown.detail->page()->contentWebView();
        QTRY_VERIFY(web->height() > 1);
        QCOMPARE(evaluate(web, u"!!document.getElementById('%1')"_s.arg(id)).toBool(), true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerArticlesScreens();
        registerMediaScreens();
        hosts = std::make_unique<ScopedConfig>(
            [&](Config::Settings &settings) { settings.youtubeApiRoot = server.base() + u"/youtube/v3/"_s; });
        // The clip is what a still is taken from when there is no thumbnail. The header picture is
        // 480 by 360.
        server.routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
        server.route(u"/page"_s, "<html><body>page</body></html>", 200, "text/html");
        server.route(u"/header.png"_s, pngBytes(Qt::darkCyan, {480, 360}), 200, "image/png");
    }
    void init() { server.clearLog(); }

    void descriptionHeightFollowsItsContent()
    {
        // A 1500-pixel paragraph must make the web view at least that tall, and exactly as tall as
        // the body's scrollHeight.
        ShownDetail shown(wordpressVideo(u"<p id=\"tall\" style=\"height:1500px\">Long story</p>"_s), {});
        ArticleWebView *web = shown.detail->page()->contentWebView();
        QTRY_VERIFY(web->height() >= 1500);
        QCOMPARE(web->height(), evaluate(web, u"document.body.scrollHeight"_s).toInt());
    }

    void clickedWebLinkOpensTheWebPageScreen()
    {
        const QString target = address(u"/page?more"_s);
        ShownDetail shown(wordpressVideo(u"<a id=\"out\" href=\"%1\">more</a>"_s.arg(target)), {});
        waitForDescription(shown, u"out"_s);
        ArticleWebView *web = shown.detail->page()->contentWebView();
        // The description's address is kept so it can be checked that the click did not navigate
        // the description itself.
        const QUrl description = web->url();
        clickElement(web, u"out"_s);
        // The three screens are the plain root, the detail and the pushed web page.
        QTRY_COMPARE(shown.tab.viewControllers().size(), 3);
        auto *page = qobject_cast<WebViewController *>(shown.tab.topViewController());
        QVERIFY(page);
        // The web page screen gets the clicked address as its only parameter.
        QCOMPARE(page->params.value_or(QStringList()), QStringList{target});
        QCOMPARE(web->url(), description);
        QVERIFY(evaluate(web, u"!!document.getElementById('out')"_s).toBool());
    }

    void youtubeAndVimeoDescriptionsAreText_data()
    {
        QTest::addColumn<std::optional<QString>>("youtubeId");
        QTest::addColumn<std::optional<QString>>("vimeoId");
        QTest::addColumn<bool>("asText");
        QTest::newRow("youtube") << text("M7lc1UVf-VE") << text(nullptr) << true;
        QTest::newRow("vimeo") << text(nullptr) << text("123") << true;
        QTest::newRow("wordpress") << text(nullptr) << text(nullptr) << false;
    }
    void youtubeAndVimeoDescriptionsAreText()
    {
        QFETCH(std::optional<QString>, youtubeId);
        QFETCH(std::optional<QString>, vimeoId);
        QFETCH(bool, asText);
        // As text, the literal markup appears in innerText, no script or #bold element exists, the
        // title stays unchanged, and the newline becomes one br. As markup, both elements exist (a
        // count of 2) and the script sets the title to "ran".
        const QString markup = u"<b id=\"bold\">Tide</b> & <script>document.title='ran'</script>"_s;
        auto video = wordpressVideo(markup + u"\nSecond line"_s);
        video->youtubeId = youtubeId;
        video->vimeoId = vimeoId;
        ShownDetail shown(video, {});
        ArticleWebView *web = shown.detail->page()->contentWebView();
        QTRY_VERIFY(evaluate(web, u"document.readyState"_s) == u"complete"_s);
        const QString body = evaluate(web, u"document.body.innerText"_s).toString();
        QCOMPARE(body.contains(markup), asText);
        QCOMPARE(evaluate(web, u"document.querySelectorAll('body script, #bold').length"_s).toInt(), asText ? 0 : 2);
        QCOMPARE(evaluate(web, u"document.title"_s).toString() == u"ran"_s, !asText);
        if (asText)
            QCOMPARE(evaluate(web, u"document.querySelectorAll('body br').length"_s).toInt(), 1);
    }

    void labelsShowTheVideoAsPlainText()
    {
        auto video = wordpressVideo({});
        // Markup in the title must appear literally in the label.
        video->title = u"<i>Harbour</i> at dawn"_s;
        video->authorTitle = u"Harbour TV"_s;
        video->publishedAt = u"3/4/21, 5:06:07 AM"_s;
        ShownDetail shown(video, {});
        QCOMPARE(shown.detail->page()->nameLabel()->text(), *video->title);
        QCOMPARE(shown.detail->page()->nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(shown.detail->page()->subTitleLabel()->text(), u"By Harbour TV · 3/4/21, 5:06:07 AM"_s);

        // With no title, author or date, the labels fall back to empty text, while the subtitle
        // keeps "By " and the separator.
        ShownDetail bare(std::make_shared<Video>(), {});
        QCOMPARE(bare.detail->page()->nameLabel()->text(), QString());
        QCOMPARE(bare.detail->page()->subTitleLabel()->text(), u"By  · "_s);
    }

    void headerShowsTheThumbnailOrAStillOfTheFile_data()
    {
        QTest::addColumn<bool>("thumbnail");
        QTest::newRow("high thumbnail") << true;
        QTest::newRow("still of the file") << false;
    }
    void headerShowsTheThumbnailOrAStillOfTheFile()
    {
        QFETCH(bool, thumbnail);
        auto video = wordpressVideo({});
        video->directUrl = address(u"/clip.mp4"_s);
        // Only the thumbnail row sets the high thumbnail, so the other row must take a still from
        // the clip.
        if (thumbnail)
            video->thumbnails.high.url = address(u"/header.png"_s);
        ShownDetail shown(video, {});
        QVERIFY(!shown.detail->imageView()->isHidden());
        // The packaged placeholder stands until the picture is in.
        const QImage placeholder = shown.detail->imageView()->image();
        QVERIFY(!placeholder.isNull());
        QTRY_VERIFY(shown.detail->imageView()->image() != placeholder);
        const QImage picture = shown.detail->imageView()->image();
        if (thumbnail)
            QCOMPARE(picture.size(), QSize(480, 360));
        // With a thumbnail, the PNG is fetched once and the clip is never read. Without one, the
        // clip is read and the PNG is not fetched.
        QCOMPARE(server.count(u"/header.png"_s), thumbnail ? 1 : 0);
        QCOMPARE(server.count(u"/clip.mp4"_s) > 0, !thumbnail);
        // The bar stays transparent over the header picture.
        QVERIFY(shown.tab.gradientView()->isTransparent());
    }

    void headerHeightFollowsTheWindow_data() { addHeaderWindowRows(); }
    void headerHeightFollowsTheWindow()
    {
        QFETCH(QSize, window);
        auto video = wordpressVideo(u"<p>Harbour at dawn</p>"_s);
        video->thumbnails.high.url = address(u"/header.png"_s);
        ShownDetail shown(video, {}, window);
        // The aspect ratio is set once the picture is in, and the height check depends on it.
        QTRY_VERIFY(shown.detail->imageView()->aspectRatio != nullptr);
        verifyHeaderHeight(shown.tab.view(), shown.detail->imageView(), shown.detail->page()->nameLabel(), {480, 360});
    }

    // The bar turns opaque once the page has scrolled past the header less the bar; the strip's
    // own scrolling does not count.
    void barFollowsThePageNotTheStrip()
    {
        server.routeFile(u"/youtube/v3/search"_s, u"media/youtube/related.json"_s);
        // A YouTube description is text: its lines make it long.
        auto video = wordpressVideo(QStringList(100, u"Boats leaving before sunrise."_s).join(u'\n'));
        video->youtubeId = u"M7lc1UVf-VE"_s;
        video->thumbnails.high.url = address(u"/header.png"_s);
        // Three parameters with an empty kind are enough to ask for related videos.
        ShownDetail shown(video, {u"UCf6tq2ytZfKd8ow8mAh67td"_s, u""_s, apiKey});
        VideoDetailViewController *detail = shown.detail;
        QTRY_VERIFY(detail->page()->contentWebView()->height() >= 1500);
        QTRY_VERIFY(detail->imageView()->aspectRatio != nullptr);
        // 390 * 360 / 480 = 292.5, shown as 293.
        QTRY_COMPARE(detail->imageView()->height(), 293); // 390 wide at 480:360
        QTRY_COMPARE(detail->page()->relatedCollection()->visibleCells().size(), 2);

        // Past this offset the header is covered by the bar. For example, with a 293-point header
        // and a 44-point bar, it is 249.
        const int threshold = detail->imageView()->height() - shown.tab.getNavigationBarHeight();
        QScrollBar *page = detail->page()->scrollView()->verticalScrollBar();
        // The article may still settle its height under load: scroll only once the page is long.
        QTRY_VERIFY(page->maximum() > threshold);
        // One point short of the threshold is still transparent, and reaching the threshold makes
        // the bar opaque.
        page->setValue(threshold - 1);
        QVERIFY(shown.tab.gradientView()->isTransparent());
        page->setValue(threshold);
        QCOMPARE(page->value(), threshold);
        QVERIFY(!shown.tab.gradientView()->isTransparent());
        // Scrolling the strip sideways leaves the opaque bar unchanged.
        detail->page()->relatedCollection()->horizontalScrollBar()->setValue(100);
        QVERIFY(!shown.tab.gradientView()->isTransparent());
        page->setValue(threshold - 1);
        QVERIFY(shown.tab.gradientView()->isTransparent());

        // After the pop, the bar either has no gradient view or it is opaque.
        shown.tab.popViewController(false);
        QVERIFY(!shown.tab.gradientView() || !shown.tab.gradientView()->isTransparent());
    }

    void relatedStripShowsOrHides_data()
    {
        QTest::addColumn<std::optional<QString>>("youtubeId");
        QTest::addColumn<int>("arguments");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("shown"); // -1: hidden
        // A 403 hides the strip and its label. An empty answer keeps them visible with no items. A
        // missing YouTube id or only two parameters means no request is made.
        QTest::newRow("three arguments") << text("M7lc1UVf-VE") << 3 << "related.json" << 200 << true << 3;
        QTest::newRow("empty answer stays") << text("M7lc1UVf-VE") << 3 << "related_empty.json" << 200 << true << 0;
        QTest::newRow("refused") << text("M7lc1UVf-VE") << 3 << "related_forbidden.json" << 403 << true << -1;
        QTest::newRow("no youtube id") << text(nullptr) << 3 << "related.json" << 200 << false << -1;
        QTest::newRow("two arguments") << text("M7lc1UVf-VE") << 2 << "related.json" << 200 << false << -1;
    }
    void relatedStripShowsOrHides()
    {
        QFETCH(std::optional<QString>, youtubeId);
        QFETCH(int, arguments);
        QFETCH(QString, fixture);
        QFETCH(int, status);
        QFETCH(bool, asked);
        QFETCH(int, shown);
        // The fixture is sent with the row's status code.
        server.route(u"/youtube/v3/search"_s, FixtureServer::fixture(u"media/youtube/"_s + fixture), status);
        auto video = wordpressVideo({});
        video->youtubeId = youtubeId;
        // mid keeps the first n parameters, so with two the key is dropped.
        const QStringList params = QStringList{u"UCf6tq2ytZfKd8ow8mAh67td"_s, u"channel"_s, apiKey}.mid(0, arguments);
        ShownDetail detail(video, params);
        VideoDetailViewController *screen = detail.detail;
        QVERIFY(waitUntilQuiet());
        const QString expected = u"/youtube/v3/search?part=snippet&relatedToVideoId=M7lc1UVf-VE&type=video&key="_s
                                 + apiKey;
        // Exactly one YouTube request, with this exact path, is made when asked, and none
        // otherwise.
        QCOMPARE(server.targets().filter(u"/youtube/"_s), asked ? QStringList{expected} : QStringList());
        QCOMPARE(screen->page()->relatedCollection()->isHidden(), shown < 0);
        QCOMPARE(screen->page()->relatedLabel()->isHidden(), shown < 0);
        QCOMPARE(int(screen->related().size()), qMax(shown, 0));
        if (shown < 0) {
            // A hidden strip also takes no height.
            QCOMPARE(screen->page()->relatedCollection()->height(), 0);
            return;
        }
        QCOMPARE(screen->page()->relatedLabel()->text(), u"Related videos"_s);
        // value() with a fallback gives an empty Video for an empty list, whose youtubeId is
        // nullopt.
        QCOMPARE(screen->related().value(0, std::make_shared<Video>())->youtubeId,
                 shown ? text("rEl4t3d0001") : std::nullopt);
        // At this width, no more than two related items are visible.
        QTRY_COMPARE(screen->page()->relatedCollection()->visibleCells().size(), qMin(shown, 2));
        if (shown) {
            auto *cell = qobject_cast<PostCellLarge *>(screen->page()->relatedCollection()->visibleCells().first());
            QVERIFY(cell);
            QCOMPARE(cell->video(), screen->related().first());
        }
    }

    // Items are 20 points less high than the strip and stand at a width of height / 0.7.
    void stripItemsArePortrait()
    {
        server.routeFile(u"/youtube/v3/search"_s, u"media/youtube/related.json"_s);
        auto video = wordpressVideo({});
        video->youtubeId = u"M7lc1UVf-VE"_s;
        ShownDetail shown(video, {u"UC"_s, u"channel"_s, apiKey});
        platform::CollectionView *strip = shown.detail->page()->relatedCollection();
        // The items are 180 tall, 20 less than the strip, and 180 / 0.7 = 257.14 gives a width of
        // 257.
        QCOMPARE(strip->height(), 200);
        QTRY_COMPARE(strip->visibleCells().size(), 2);
        QCOMPARE(strip->visibleCells().first()->size(), QSize(257, 180));
    }

    void chosenRelatedVideoOpensItsOwnDetail()
    {
        server.routeFile(u"/youtube/v3/search"_s, u"media/youtube/related.json"_s);
        auto video = wordpressVideo({});
        video->youtubeId = u"M7lc1UVf-VE"_s;
        video->thumbnails.high.url = address(u"/header.png"_s);
        const QStringList params{u"UC"_s, u"channel"_s, apiKey};
        ShownDetail shown(video, params);
        QTRY_COMPARE(shown.detail->related().size(), 3);
        platform::CollectionView *strip = shown.detail->page()->relatedCollection();
        QTRY_COMPARE(strip->visibleCells().size(), 2);
        // The second item shows in part, from 277 points on.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, QPoint(320, 90));
        QCOMPARE(shown.tab.viewControllers().size(), 3);
        auto *next = qobject_cast<VideoDetailViewController *>(shown.tab.topViewController());
        QVERIFY(next);
        QCOMPARE(next->video, shown.detail->related().at(1));
        // The pushed detail gets the same params, so it can ask for its own related videos.
        QCOMPARE(next->params, std::optional(params));
        // Each detail keeps the bar transparent over its own picture, the one that goes included.
        QVERIFY(shown.tab.gradientView()->isTransparent());
        // After popping back, the first detail's bar is still transparent over its picture.
        shown.tab.popViewController(false);
        QVERIFY(shown.tab.gradientView()->isTransparent());
    }

    void sharesTheVideosPage_data()
    {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::newRow("with a page") << text("https://www.youtube.com/watch?v=M7lc1UVf-VE");
        QTest::newRow("without") << text(nullptr);
    }
    void sharesTheVideosPage()
    {
        QFETCH(std::optional<QString>, link);
        ActivitySheetRecorder sheets;
        auto video = wordpressVideo({});
        video->link = link;
        ShownDetail shown(video, {});
        platform::BarButtonItem *share = shown.detail->shareItem();
        // Sharing is enabled only when the video has a page link.
        QCOMPARE(share->isEnabled(), link.has_value());
        // The disabled button is tapped too, and no sheet may appear. An enabled one shares just
        // the link.
        QVERIFY(tapBarButton(shown.detail, share));
        QCOMPARE(sheets.presented.size(), link ? 1 : 0);
        if (link)
            QCOMPARE(sheets.last()->items(), QStringList{*link});
    }
};

APP_TEST_MAIN(VideoDetailTest)
#include "tst_web_videodetail.moc"
