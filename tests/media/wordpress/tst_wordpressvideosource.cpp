/*
 * Checks that the WordPress video source, pointed at the fixture server, fetches one page of posts
 * and reports it at once with its entry count and no videos. It then hands over one late result
 * per post once that post's media request has answered. init routes the posts page and one media
 * answer for each of posts 21, 22 and 23, so the test runs entirely on fixed data.
 */
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "listkit/text/DateText.h"
#include "media/wordpress/WordpressVideoSource.h"

#include <QApplication>
#include <QHash>

using namespace Qt::StringLiterals;

class WordpressVideoSourceTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    void init()
    {
        server.routeFile(u"/wp-json/wp/v2/posts?_embed=1&page=1"_s, u"media/video/wordpress_posts.json"_s);
        // Each of the three posts on the posts page gets its own media fixture, looked up by
        // parent id.
        for (const int post : {21, 22, 23}) {
            server.routeFile(u"/wp-json/wp/v2/media?parent=%1"_s.arg(post), u"media/video/media_%1.json"_s.arg(post));
        }
    }

    // Each post gives its first video attachment that has an address, once its attachments are in.
    void eachPostGivesItsFirstVideo()
    {
        const WordpressVideoSource source(server.base() + u"/wp-json/wp/v2/"_s, std::nullopt);
        // The empty argument leads to the routed page=1 answer, and the result must be a Fetch
        // rather than another alternative of the request variant.
        const auto request = source.request({});
        QVERIFY(std::holds_alternative<VideoSource::Fetch>(request));
        QObject context;
        QList<std::optional<VideoSource::Page>> pages;
        QHash<QString, std::shared_ptr<Video>> lateByAddress;
        int lateWithout = 0;
        // The fetch takes a context object and two callbacks: one for each finished page, and one
        // for each video that arrives after its page.
        std::get<VideoSource::Fetch>(request)(
            &context, [&](const std::optional<VideoSource::Page> &page) { pages.append(page); },
            [&](const std::shared_ptr<Video> &video) {
                // Videos are keyed by direct address so one can be picked out below, and a null
                // video is only counted.
                if (video)
                    lateByAddress.insert(video->directUrl.value_or(QString()), video);
                else
                    ++lateWithout;
            });
        QTRY_COMPARE(pages.size(), 1);
        QVERIFY(pages.first());
        const VideoSource::Page &page = *pages.first();
        QCOMPARE(page.entries, 3);
        // The site's posts name their attachments in a request of their own.
        QVERIFY(page.videos.isEmpty());
        QCOMPARE(page.lateVideos, 3);
        // Late results come asynchronously, so the test waits until all three posts have answered,
        // with or without a video.
        QTRY_COMPARE(lateByAddress.size() + lateWithout, 3);
        QCOMPARE(lateWithout, 1); // a post with a picture only
        QVERIFY(lateByAddress.contains(server.base() + u"/uploads/lifeboat.mp4"_s));
        const std::shared_ptr<Video> late = lateByAddress.value(server.base() + u"/uploads/seal-pups.mp4"_s);
        QVERIFY(late);
        QCOMPARE(late->title, u"Seal pups on the sandbank"_s);
        QCOMPARE(late->authorTitle, u"Mira Holt"_s);
        QCOMPARE(late->description, u"<p>Seal pups on the sandbank: the film and a few words about it.</p>"_s);
        // The date goes through dateText, so the test follows that helper's format rather than a
        // fixed string.
        QCOMPARE(late->publishedAt, dateText(QJsonValue(u"2024-05-02T10:00:00"_s)));
        QCOMPARE(late->link, server.base() + u"/?p=21"_s);
        QCOMPARE(late->thumbnails.high.url, server.base() + u"/uploads/still-21.png"_s);
        QCOMPARE(late->thumbnails.medium.url, server.base() + u"/uploads/still-21-300x169.png"_s);
        QVERIFY(!late->youtubeId && !late->vimeoId);
    }
};

APP_TEST_MAIN(WordpressVideoSourceTest)
#include "tst_wordpressvideosource.moc"
