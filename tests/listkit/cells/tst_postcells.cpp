/*
 * Tests that each of the four post cell kinds, filled from a post, feed item, video, audio or tab
 * record, shows the expected caption, secondary line and picture. Pictures come from a local
 * fixture server that serves a red and a blue PNG and a video clip. init() clears the image memory
 * cache and re-routes the server before every test, so a picture loaded by one test is never
 * reused by the next. The shared helpers build a cell by kind name, find its labels and image
 * view, and hand it a record of the named type. The remaining tests cover reused cells dropping
 * late pictures, the order of video picture sources, and the compact cell's aspect constraint.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/cells/PostCellLarge.h"
#include "listkit/cells/PostCellText.h"
#include "platform/network/ImageLoader.h"

#include <QApplication>
#include <QLabel>

namespace {

// Only "text", "compact" and "immersive" are matched by name; every other string, "large"
// included, gives a PostCellLarge.
std::unique_ptr<PostCell> makeCell(const QString &kind)
{
    if (kind == u"text")
        return std::make_unique<PostCellText>();
    if (kind == u"compact")
        return std::make_unique<PostCellCompact>();
    if (kind == u"immersive")
        return std::make_unique<PostCellImmersive>();
    return std::make_unique<PostCellLarge>();
}

// The views every cell kind has, found by the names of their accessors.
struct Views
{
    QLabel *caption = nullptr;
    QLabel *line = nullptr;
    ImageView *image = nullptr;
};

// The text cell has no image view, so its image stays null; the immersive cell's second line is
// its date label rather than a comment label. Any cell not matched by the first three casts is
// treated as a large cell.
Views viewsOf(PostCell *cell)
{
    if (auto *text = qobject_cast<PostCellText *>(cell))
        return {text->captionLabel(), text->commentLabel(), nullptr};
    if (auto *compact = qobject_cast<PostCellCompact *>(cell))
        return {compact->captionLabel(), compact->commentLabel(), compact->imageView()};
    if (auto *immersive = qobject_cast<PostCellImmersive *>(cell))
        return {immersive->captionLabel(), immersive->dateLabel(), immersive->imageView()};
    auto *large = qobject_cast<PostCellLarge *>(cell);
    return {large->captionLabel(), large->commentLabel(), large->imageView()};
}

// An invalid QColor stands for "no picture", so QColor() can be compared directly against an empty
// view; otherwise the top-left pixel stands for the whole picture.
QColor colorOf(const ImageView *view)
{
    return view->image().isNull() ? QColor() : view->image().pixelColor(0, 0);
}

} // namespace

class PostCellsTest : public QObject
{
    Q_OBJECT

private:
    FixtureServer server;
    LogCapture log;

    // The fixed date is the same string that the data rows expect on the secondary line; a nullopt
    // image leaves the post without featured media.
    std::shared_ptr<WPPost> post(const QString &title, std::optional<QString> image)
    {
        auto post = std::make_shared<WPPost>();
        post->title = title;
        post->date = QStringLiteral("3/5/24, 2:07:09 PM");
        post->featured_media.url = std::move(image);
        return post;
    }

    // Either source may be nullopt, which lets tests choose whether the cell uses the high
    // thumbnail, a still from the direct clip, or nothing.
    std::shared_ptr<Video> video(std::optional<QString> high, std::optional<QString> direct)
    {
        auto video = std::make_shared<Video>();
        video->title = QStringLiteral("Clip");
        video->publishedAt = QStringLiteral("3/5/24, 2:07:09 PM");
        video->thumbnails.high.url = std::move(high);
        video->directUrl = std::move(direct);
        return video;
    }

    // Hands the cell the record of the given kind; the images are on the fixture server.
    void fill(PostCell *cell, const QString &record)
    {
        // The address is absolute, built from the fixture server, so every record kind points at
        // the same red PNG.
        const QString red = server.url(QStringLiteral("/red.png")).toString();
        if (record == u"post") {
            // The markup and the ampersand check that the caption shows the title literally rather
            // than rendering it as HTML.
            cell->setPost(post(QStringLiteral("<b>Hello</b> & welcome"), red));
        } else if (record == u"item") {
            platform::FeedItem item;
            item.title = QStringLiteral("Feed title");
            // 14:07:09 UTC on 5 March 2024 is expected on the item's line as "2024-03-05
            // 14:07:09".
            item.pubDate = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
            // The picture sits only inside an img tag in the HTML, so the cell has to extract the
            // address from the description.
            item.description = QStringLiteral("<p><img src=\"%1\"></p>").arg(red);
            cell->setItem(item);
        } else if (record == u"video") {
            cell->setVideo(video(red, std::nullopt));
        } else if (record == u"audio") {
            auto song = std::make_shared<SoundCloudSong>();
            song->title = QStringLiteral("Track");
            song->userName = QStringLiteral("Uploader");
            // 61000 ms is shown as "1:01" in the audio line.
            song->duration = 61000;
            song->artWorkURL = red;
            cell->setAudio(song);
        } else {
            Tab tab;
            tab.name = QStringLiteral("Tab name");
            tab.icon = red;
            // Every record name not matched above falls through to this tab branch, and the cast
            // assumes an immersive cell; only the "immersive tab" row reaches it.
            static_cast<PostCellImmersive *>(cell)->setTab(tab);
        }
    }

private Q_SLOTS:
    void init()
    {
        // Without this, a picture cached by an earlier test could appear without any request, and
        // the request counts in videoImageOrder would be off.
        platform::ImageLoader::clearMemoryCache();
        server.route(QStringLiteral("/red.png"), pngBytes(Qt::red), 200, "image/png");
        server.route(QStringLiteral("/blue.png"), pngBytes(Qt::blue), 200, "image/png");
        server.routeFile(QStringLiteral("/clip.mp4"), QStringLiteral("listkit/clip.mp4"), "video/mp4");
        // Request counts start at zero for each test.
        server.clearLog();
    }

    void fillsFromRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("image");
        const QString date = QStringLiteral("3/5/24, 2:07:09 PM");
        const QString audio = QStringLiteral("Uploader · 1:01");
        // Four rows per kind plus the single tab row give 17 rows.
        for (const QString &kind : {QStringLiteral("text"), QStringLiteral("compact"), QStringLiteral("immersive"),
                                    QStringLiteral("large")}) {
            // The text kind is the only one without an image view.
            const bool hasImage = kind != u"text";
            // Only the text and compact kinds show audio; immersive and large cells leave both
            // labels empty and show no picture for a song.
            const bool showsAudio = kind == u"text" || kind == u"compact";
            // The UTF-8 bytes are kept in a named local so that the %s pointer stays valid while
            // the row names are formatted.
            const QByteArray bytes = kind.toUtf8();
            const char *name = bytes.constData();
            QTest::addRow("%s post", name) << kind << "post"
                                           << "<b>Hello</b> & welcome" << date << hasImage;
            QTest::addRow("%s item", name) << kind << "item"
                                           << "Feed title"
                                           << "2024-03-05 14:07:09" << hasImage;
            QTest::addRow("%s video", name) << kind << "video"
                                            << "Clip" << date << hasImage;
            QTest::addRow("%s audio", name) << kind << "audio" << (showsAudio ? "Track" : "")
                                            << (showsAudio ? audio : QString()) << (showsAudio && hasImage);
        }
        QTest::addRow("immersive tab") << "immersive"
                                       << "tab"
                                       << "Tab name"
                                       << "" << true;
    }
    void fillsFromRecord()
    {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        QFETCH(QString, caption);
        QFETCH(QString, line);
        QFETCH(bool, image);
        auto cell = makeCell(kind);
        // The views are looked up before filling, so the test also requires the cell to keep the
        // same label objects after a record is set.
        const Views views = viewsOf(cell.get());
        fill(cell.get(), record);
        QCOMPARE(views.caption->text(), caption);
        QCOMPARE(views.line->text(), line);
        QCOMPARE(views.caption->textFormat(), Qt::PlainText);
        // The picture arrives asynchronously, hence the retrying compare; rows with no picture
        // expect the invalid colour.
        if (views.image)
            QTRY_COMPARE(colorOf(views.image), image ? QColor(Qt::red) : QColor());
    }

    // Passing a null post or an absent item clears the stored post, but the labels keep the text
    // from the previous post.
    void absentRecordChangesNothing()
    {
        PostCellText cell;
        fill(&cell, QStringLiteral("post"));
        cell.setPost(nullptr);
        cell.setItem(std::nullopt);
        QVERIFY(!cell.post());
        QCOMPARE(cell.captionLabel()->text(), QStringLiteral("<b>Hello</b> & welcome"));
    }

    // With no duration the line is only the uploader. 3*60000+5000+999 = 185999 ms shows as
    // "3:05", so the leftover 999 ms is dropped rather than rounded up.
    void audioLineWithoutDurationIsUploader()
    {
        SoundCloudSong song;
        song.userName = QStringLiteral("Uploader");
        QCOMPARE(PostCell::audioLine(song), QStringLiteral("Uploader"));
        song.duration = 3 * 60000 + 5000 + 999;
        QCOMPARE(PostCell::audioLine(song), QStringLiteral("Uploader · 3:05"));
    }

    void reuseNeverShowsStalePicture()
    {
        PostCellCompact cell;
        cell.setPost(post(QStringLiteral("first"), server.url(QStringLiteral("/red.png")).toString()));
        QTRY_COMPARE(colorOf(cell.imageView()), QColor(Qt::red));
        cell.setPost(post(QStringLiteral("no image"), std::nullopt));
        // A post without an image clears the picture at once, with no waiting.
        QVERIFY(cell.imageView()->image().isNull());

        // A late answer for an earlier record is dropped.
        server.hold(QStringLiteral("/blue.png"));
        cell.setPost(post(QStringLiteral("slow"), server.url(QStringLiteral("/blue.png")).toString()));
        cell.setPost(post(QStringLiteral("bad address"), QStringLiteral("not an address")));
        server.release(QStringLiteral("/blue.png"));
        // The test waits for pending work to settle so that a late answer would already have
        // landed.
        QVERIFY(waitUntilQuiet());
        QVERIFY(cell.imageView()->image().isNull());

        // So is a late still of a video.
        cell.setVideo(video(std::nullopt, server.url(QStringLiteral("/clip.mp4")).toString()));
        cell.setPost(post(QStringLiteral("after video"), std::nullopt));
        QVERIFY(waitUntilQuiet());
        QVERIFY(cell.imageView()->image().isNull());
    }

    // The high thumbnail is preferred, and the clip is not even requested while one exists.
    // Without a thumbnail, the picture is a 64x48 frame taken from the fixture clip. With neither
    // source, the view is emptied immediately.
    void videoImageOrder()
    {
        PostCellLarge cell;
        cell.setVideo(video(server.url(QStringLiteral("/red.png")).toString(),
                            server.url(QStringLiteral("/clip.mp4")).toString()));
        QTRY_COMPARE(colorOf(cell.imageView()), QColor(Qt::red));
        QCOMPARE(server.count(QStringLiteral("/clip.mp4")), 0);

        cell.setVideo(video(std::nullopt, server.url(QStringLiteral("/clip.mp4")).toString()));
        QTRY_COMPARE(cell.imageView()->image().size(), QSize(64, 48));

        cell.setVideo(video(std::nullopt, std::nullopt));
        QVERIFY(cell.imageView()->image().isNull());
    }

    // The compact cell's aspect constraint starts at priority 1000, and setting a video lowers it
    // to 999. Setting a post afterwards leaves it at 999.
    void compactVideoLowersAspectPriority()
    {
        PostCellCompact cell;
        QCOMPARE(cell.aspectRatioConstraint()->priority, 1000);
        cell.setVideo(video(std::nullopt, std::nullopt));
        QCOMPARE(cell.aspectRatioConstraint()->priority, 999);
        fill(&cell, QStringLiteral("post"));
        QCOMPARE(cell.aspectRatioConstraint()->priority, 999);
    }
};

APP_TEST_MAIN(PostCellsTest)
#include "tst_postcells.moc"
