/*
 * Checks FeedParser against fixture feeds served by FixtureServer, and checks parseRfc822Date
 * directly. parse() starts one parse of an address and waits for its single callback.
 * parseFixture() first routes a fixture file to /feed with a chosen Content-Type, so every fixture
 * is fetched from the same path. The tests cover which feed kind is reported, every field of
 * chosen items in RSS, Atom and JSON feeds, how the character set is picked and logged, that the
 * server sees only the feed request, the addresses that must fail, and the accepted RSS date
 * forms.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "platform/feed/FeedParser.h"
#include "platform/feed/Rfc822Date.h"

#include <QApplication>

using platform::FeedItem;
using platform::FeedParser;
using platform::FeedResult;

// Registered so that these types can be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(FeedResult::Kind)
Q_DECLARE_METATYPE(platform::FeedItem)

namespace {

// Builds the given wall-clock time as UTC and returns that instant in local time, so expected
// values are written in UTC whatever the machine's zone. Worked example: utc(2002, 10, 2, 11, 0)
// is the instant written as "13:00:00 +0200".
QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).toLocalTime();
}

} // namespace

class FeedParserTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    FeedResult parse(const QUrl &url)
    {
        // The callback is tied to this context object, which lives only until parse returns.
        QObject context;
        int calls = 0;
        FeedResult result;
        // The FeedParser is a temporary that is destroyed at the end of this statement, so the
        // test expects the callback to arrive after the parser object is gone. calls and result
        // are captured by reference and filled in when it does.
        FeedParser(url).parse(&context, [&](const FeedResult &parsed) {
            ++calls;
            result = parsed;
        });
        // QTRY_COMPARE may return from the enclosing function, which must therefore return void,
        // so it runs inside a void lambda and waits until the callback has run once. On a timeout
        // the failure is recorded and a default FeedResult is returned.
        [&] { QTRY_COMPARE(calls, 1); }();
        return result;
    }

    FeedResult parseFixture(const QString &fixture, const QByteArray &contentType = "application/rss+xml")
    {
        // Atom and JSON fixtures are also served with the RSS type by default, so the kinds
        // expected in reportsTheFeedKind must come from the document itself, not the header.
        server.routeFile(QStringLiteral("/feed"), QStringLiteral("platform/feed/") + fixture, contentType);
        return parse(server.url(QStringLiteral("/feed")));
    }

private Q_SLOTS:
    void reportsTheFeedKind_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<FeedResult::Kind>("kind");
        QTest::addColumn<int>("items");
        QTest::newRow("rss") << "rss-full.xml" << FeedResult::Kind::Rss << 3;
        QTest::newRow("atom") << "atom.xml" << FeedResult::Kind::Atom << 3;
        QTest::newRow("json feed") << "feed.json" << FeedResult::Kind::Json << 3;
        // Both failing rows expect no items. The check below also requires that only failures
        // carry error text.
        QTest::newRow("malformed xml") << "malformed.xml" << FeedResult::Kind::Failure << 0;
        QTest::newRow("entity bomb") << "entity-bomb.xml" << FeedResult::Kind::Failure << 0;
    }
    void reportsTheFeedKind()
    {
        QFETCH(QString, fixture);
        QFETCH(FeedResult::Kind, kind);
        QFETCH(int, items);
        const FeedResult result = parseFixture(fixture);
        QCOMPARE(result.kind, kind);
        QCOMPARE(result.items.size(), items);
        // Error text is present exactly for Failure results.
        QCOMPARE(result.errorText.isEmpty(), kind != FeedResult::Kind::Failure);
    }

    void readsEveryPartOfAnItem_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("index");
        QTest::addColumn<FeedItem>("expected");

        FeedItem article;
        // Titles are compared as plain text, so the ampersand is a bare character here.
        // Description and content stay HTML, where an ampersand appears as &amp;.
        article.title = QStringLiteral("Ferries & tides: the \u201cnew\u201d timetable");
        article.link = QStringLiteral("https://news.example.org/2024/ferries/");
        article.pubDate = utc(2003, 6, 10, 4, 0);
        article.description = QStringLiteral(
            "<p><img src=\"https://news.example.org/img/ferry.jpg\" alt=\"\"> The timetable changes.</p>");
        article.contentEncoded =
            QStringLiteral("<p><img src=\"https://news.example.org/img/ferry.jpg\"> Full story &amp; more.</p>");
        QTest::newRow("rss: content and cdata") << "rss-full.xml" << 0 << article;

        FeedItem podcast;
        podcast.title = QStringLiteral("Podcast: episode 12");
        podcast.link = QStringLiteral("https://news.example.org/podcast/12/");
        podcast.pubDate = utc(2002, 10, 2, 11, 0);
        podcast.description = QStringLiteral("Listen to the crew.");
        podcast.enclosureUrl = QStringLiteral("https://cdn.example.org/ep12.mp3");
        // Each media element becomes one entry holding its address, in document order; there are
        // two here.
        podcast.mediaContents = {{QStringLiteral("https://cdn.example.org/ep12.mp4")},
                                 {QStringLiteral("https://cdn.example.org/ep12-low.mp4")}};
        podcast.mediaBackLinks = QStringList{QStringLiteral("https://news.example.org/img/crew.png"),
                                             QStringLiteral("https://mirror.example.net/crew.png")};
        QTest::newRow("rss: enclosure, media and back links") << "rss-full.xml" << 1 << podcast;

        FeedItem bare;
        bare.title = QStringLiteral("Storm warning");
        bare.pubDate = utc(2002, 10, 3, 12, 0);
        // An empty enclosure is expected as a null string, the same as no enclosure.
        bare.enclosureUrl = QString();
        // A media element with no address still counts as one entry, holding std::nullopt.
        bare.mediaContents = {{std::nullopt}};
        QTest::newRow("rss: empty enclosure, media without address") << "rss-full.xml" << 2 << bare;

        FeedItem atomArticle;
        atomArticle.title = QStringLiteral("Ferries & tides: don\u2019t miss it");
        atomArticle.link = QStringLiteral("https://news.example.org/2024/ferries/");
        atomArticle.pubDate = utc(2024, 5, 1, 8, 0);
        atomArticle.description =
            QStringLiteral("<p><img src=\"https://news.example.org/img/ferry.jpg\"> The timetable changes.</p>");
        atomArticle.contentEncoded = QStringLiteral("<p>Full story &amp; more.</p>");
        atomArticle.enclosureUrl = QStringLiteral("https://cdn.example.org/ferries.mp3");
        QTest::newRow("atom: html title, summary and content, published") << "atom.xml" << 0 << atomArticle;

        FeedItem atomPodcast;
        atomPodcast.title = QStringLiteral("Podcast: episode 12");
        atomPodcast.link = QStringLiteral("https://news.example.org/podcast/12/");
        atomPodcast.pubDate = utc(2024, 4, 30, 8, 15);
        atomPodcast.contentEncoded = QStringLiteral(
            "<div><p>Listen <a href=\"https://news.example.org/crew?a=1&amp;b=2\">to the crew</a>.<br>Now &lt;live&gt;.</p></div>");
        // Here the expected description is the content itself.
        atomPodcast.description = atomPodcast.contentEncoded;
        atomPodcast.mediaContents = {{QStringLiteral("https://cdn.example.org/ep12.mp4")}};
        atomPodcast.mediaBackLinks = QStringList{QStringLiteral("https://news.example.org/img/crew.png")};
        QTest::newRow("atom: xhtml content, updated only, media") << "atom.xml" << 1 << atomPodcast;

        FeedItem atomText;
        // Angle brackets in a text title stay literal in the plain-text title. No link and no date
        // are expected, so a date that cannot be read leaves pubDate invalid.
        atomText.title = QStringLiteral("Storm <warning>");
        atomText.description = QStringLiteral("Winds &amp; rain tonight.");
        QTest::newRow("atom: text summary, content elsewhere, unread date") << "atom.xml" << 2 << atomText;

        FeedItem jsonArticle;
        jsonArticle.title = QStringLiteral("Ferries & tides");
        jsonArticle.link = QStringLiteral("https://news.example.org/2024/ferries/");
        jsonArticle.pubDate = utc(2024, 5, 1, 8, 0);
        jsonArticle.description = QStringLiteral("The &lt;new&gt; timetable.");
        jsonArticle.contentEncoded = QStringLiteral("<p>The timetable changes.</p>");
        jsonArticle.mediaBackLinks = QStringList{QStringLiteral("https://news.example.org/img/ferry.jpg")};
        jsonArticle.enclosureUrl = QStringLiteral("https://cdn.example.org/ferries.mp3");
        QTest::newRow("json: every part") << "feed.json" << 0 << jsonArticle;

        FeedItem jsonText;
        jsonText.title = QStringLiteral("Podcast: episode 12");
        jsonText.link = QStringLiteral("https://elsewhere.example.net/crew");
        jsonText.pubDate = utc(2024, 4, 30, 8, 15);
        // Text content is expected as HTML: its line break appears as <br> and its angle brackets
        // as entities.
        jsonText.contentEncoded = QStringLiteral("Listen to the crew.<br>Now &lt;live&gt;.");
        jsonText.description = jsonText.contentEncoded;
        jsonText.mediaBackLinks = QStringList{QStringLiteral("https://news.example.org/img/crew.png")};
        QTest::newRow("json: text content, external link, banner") << "feed.json" << 1 << jsonText;

        FeedItem jsonBare;
        // This JSON item has no title, so its title comes from its content's text with the markup
        // dropped.
        jsonBare.title = QStringLiteral("Winds and rain tonight.");
        jsonBare.contentEncoded = QStringLiteral("<p>Winds and rain tonight.</p>");
        jsonBare.description = jsonBare.contentEncoded;
        QTest::newRow("json: no title, numeric date, odd attachments") << "feed.json" << 2 << jsonBare;

        FeedItem jsonUntitled;
        // Longer text is cut and ends with an ellipsis character. The content starts with an
        // image, which adds nothing to the title.
        jsonUntitled.title =
            QStringLiteral("Early light on the harbour: the first boats went out before five and the gulls\u2026");
        jsonUntitled.link = QStringLiteral("https://notes.example.org/2024/05/01/100000.html");
        jsonUntitled.pubDate = utc(2024, 5, 1, 10, 0);
        jsonUntitled.contentEncoded = QStringLiteral(
            "<p><img src=\"https://notes.example.org/uploads/boats.jpg\"> Early light on the harbour: the first boats "
            "went out before five and the gulls followed them all the way to the point.</p>");
        jsonUntitled.description = jsonUntitled.contentEncoded;
        QTest::newRow("json: untitled, its text's start as the title") << "json-untitled.json" << 0 << jsonUntitled;

        FeedItem atomThumbnail;
        atomThumbnail.title = QStringLiteral("Over the top to Gull Point");
        atomThumbnail.link = QStringLiteral("https://trail.example.org/gull-point/");
        atomThumbnail.pubDate = utc(2024, 5, 2, 9, 0);
        atomThumbnail.description = QStringLiteral("Four miles of coast path.");
        atomThumbnail.mediaContents = {{QStringLiteral("https://trail.example.org/img/gull-point.jpg")}};
        // With both a thumbnail and picture media, the small thumbnail is the back link and the
        // full picture stays in mediaContents.
        atomThumbnail.mediaBackLinks =
            QStringList{QStringLiteral("https://trail.example.org/img/gull-point-small.jpg")};
        QTest::newRow("atom: thumbnail before picture media") << "atom-thumbnail.xml" << 0 << atomThumbnail;

        FeedItem atomPictureMedia;
        atomPictureMedia.title = QStringLiteral("The quarry loop");
        atomPictureMedia.link = QStringLiteral("https://trail.example.org/quarry/");
        atomPictureMedia.pubDate = utc(2024, 5, 1, 9, 0);
        atomPictureMedia.mediaContents = {{QStringLiteral("https://trail.example.org/img/quarry.png")}};
        // Without a thumbnail, the picture media's own address doubles as the back link.
        atomPictureMedia.mediaBackLinks = QStringList{QStringLiteral("https://trail.example.org/img/quarry.png")};
        QTest::newRow("atom: picture media") << "atom-thumbnail.xml" << 1 << atomPictureMedia;

        FeedItem atomContentPicture;
        atomContentPicture.title = QStringLiteral("Bluebells in Hob Wood");
        atomContentPicture.link = QStringLiteral("https://trail.example.org/hob-wood/");
        atomContentPicture.pubDate = utc(2024, 5, 2, 9, 0);
        atomContentPicture.description = QStringLiteral("A short walk at its best in May.");
        atomContentPicture.contentEncoded = QStringLiteral(
            "<p>Through the gate.</p><figure><img class=\"wide\" alt=\"\" "
            "src=\"https://trail.example.org/img/hob-wood?w=800&amp;h=450&copy=2\"></figure>"
            "<img src=\"https://trail.example.org/img/second.jpg\">");
        // The back link is the content's first picture only, not the second img. In it, &amp;
        // becomes & while &copy=2 is kept as written, and the content itself is unchanged.
        atomContentPicture.mediaBackLinks =
            QStringList{QStringLiteral("https://trail.example.org/img/hob-wood?w=800&h=450&copy=2")};
        QTest::newRow("atom: first picture of the content") << "atom-content-picture.xml" << 0 << atomContentPicture;

        FeedItem youtubeEntry;
        youtubeEntry.title = QStringLiteral("Lifeboat drill");
        youtubeEntry.link = QStringLiteral("https://video.example.org/watch?v=drill000001");
        youtubeEntry.pubDate = utc(2024, 5, 1, 10, 0);
        youtubeEntry.description =
            QStringLiteral("The crew launch at high water.<br>Tides &amp; times: see the &lt;harbour&gt; office.");
        // From the media group: the video address is the only media entry, and one picture is the
        // back link.
        youtubeEntry.mediaContents = {{QStringLiteral("https://video.example.org/v/drill000001?version=3")}};
        youtubeEntry.mediaBackLinks =
            QStringList{QStringLiteral("https://img.example.org/vi/drill000001/hqdefault.jpg")};
        QTest::newRow("atom: a video channel's media group") << "youtube-channel.xml" << 0 << youtubeEntry;
    }
    void readsEveryPartOfAnItem()
    {
        QFETCH(QString, fixture);
        QFETCH(int, index);
        QFETCH(FeedItem, expected);
        const FeedResult result = parseFixture(fixture);
        // A failed parse would make the index below meaningless, so the row stops here first.
        QVERIFY(!result.isFailure());
        const FeedItem &item = result.items.at(index);
        // Fields are compared one at a time so that a failure names the field that differs.
        QCOMPARE(item.title, expected.title);
        QCOMPARE(item.link, expected.link);
        QCOMPARE(item.description, expected.description);
        QCOMPARE(item.pubDate, expected.pubDate);
        QCOMPARE(item.contentEncoded, expected.contentEncoded);
        QCOMPARE(item.enclosureUrl, expected.enclosureUrl);
        QCOMPARE(item.mediaContents, expected.mediaContents);
        QCOMPARE(item.mediaBackLinks, expected.mediaBackLinks);
    }

    // The prolog's character set first, then the answer's, then UTF-8; an unknown one in the
    // prolog costs a log line, not the feed.
    void decodesTheCharacterSetTheFeedNames_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("prolog") << "latin1.xml" << QByteArray("text/xml") << QStringList();
        // The header claims UTF-8 but the prolog names its own character set, and the prolog wins,
        // following the order above.
        QTest::newRow("prolog over the header")
            << "latin1.xml" << QByteArray("text/xml; charset=UTF-8") << QStringList();
        QTest::newRow("header only") << "latin1-header-only.xml"
                                     << QByteArray("application/rss+xml; charset=ISO-8859-1") << QStringList();
        QTest::newRow("header only, quoted")
            << "latin1-header-only.xml" << QByteArray("text/xml;charset=\"iso-8859-1\"") << QStringList();
        QTest::newRow("unknown prolog, header")
            << "latin1-unknown-encoding.xml" << QByteArray("text/xml; charset=ISO-8859-1")
            << QStringList{QStringLiteral(
                   "The feed names the unknown character set \"x-legacy-latin\": it is read as ISO-8859-1")};
        // With an unknown prolog and no usable header charset, the parser falls back to UTF-8, and
        // the log line names that choice.
        QTest::newRow("unknown prolog, no header")
            << "utf8-unknown-encoding.xml" << QByteArray("text/xml")
            << QStringList{
                   QStringLiteral("The feed names the unknown character set \"x-legacy-latin\": it is read as UTF-8")};
        QTest::newRow("unknown prolog, unknown header")
            << "utf8-unknown-encoding.xml" << QByteArray("text/xml; charset=x-other")
            << QStringList{
                   QStringLiteral("The feed names the unknown character set \"x-legacy-latin\": it is read as UTF-8")};
    }
    void decodesTheCharacterSetTheFeedNames()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, contentType);
        QFETCH(QStringList, lines);
        // Captures log output during the parse. Only lines that mention the character set are
        // compared, and most rows expect none.
        LogCapture log;
        const FeedResult result = parseFixture(fixture, contentType);
        QCOMPARE(log.lines().filter(QStringLiteral("character set")), lines);
        QCOMPARE(result.kind, FeedResult::Kind::Rss);
        QCOMPARE(result.items.size(), 1);
        // The accented characters come out right only when the fixture is decoded with the
        // character set that the row's rules pick.
        QCOMPARE(result.items[0].title, QStringLiteral("Caf\u00e9 cr\u00e8me \u00e0 la une"));
        QCOMPARE(result.items[0].description, QStringLiteral("\u00c9t\u00e9 \u00bd prix"));
    }

    void neverFetchesExternalEntities()
    {
        // Serves one extra route and clears the request log, so the check below sees every request
        // made during this parse.
        server.route(QStringLiteral("/secret"), "LEAKED", 200, "text/plain");
        server.clearLog();
        const FeedResult result = parseFixture(QStringLiteral("external-entity.xml"));
        QCOMPARE(result.kind, FeedResult::Kind::Rss);
        // The title keeps the text on either side of the entity with nothing fetched between, and
        // the server saw a request for /feed only.
        QCOMPARE(result.items.value(0).title, QStringLiteral("BeforeAfter"));
        QCOMPARE(server.targets(), QStringList{QStringLiteral("/feed")});
    }

    void failsWithoutAFeedDocument_data()
    {
        QTest::addColumn<QUrl>("url");
        // Each row must fail with an error message and no items: an address nothing answers, a
        // missing page, a file URL and an empty URL.
        QTest::newRow("unreachable") << FixtureServer::closedPortUrl(QStringLiteral("/feed"));
        QTest::newRow("not found page") << server.url(QStringLiteral("/missing"));
        QTest::newRow("file scheme") << QUrl(QStringLiteral("file:///etc/passwd"));
        QTest::newRow("no address") << QUrl();
    }
    void failsWithoutAFeedDocument()
    {
        QFETCH(QUrl, url);
        const FeedResult result = parse(url);
        QVERIFY(result.isFailure());
        QVERIFY(result.items.isEmpty());
        QVERIFY(!result.errorText.isEmpty());
    }

    void readsRssDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("gmt") << "Sat, 07 Sep 2002 00:00:01 GMT" << utc(2002, 9, 7, 0, 0, 1);
        QTest::newRow("numeric zone") << "Wed, 02 Oct 2002 13:00:00 +0200" << utc(2002, 10, 2, 11, 0);
        // -0430 means local time is 4 h 30 behind UTC, so 13:00 + 4:30 = 17:30 UTC.
        QTest::newRow("negative numeric zone") << "Wed, 02 Oct 2002 13:00:00 -0430" << utc(2002, 10, 2, 17, 30);
        // Named zones use their standard offsets: EST is UTC-5, so 08:00 becomes 13:00 UTC; PDT is
        // UTC-7, giving 15:00.
        QTest::newRow("named zone") << "Wed, 02 Oct 2002 08:00:00 EST" << utc(2002, 10, 2, 13, 0);
        QTest::newRow("pacific daylight") << "Wed, 02 Oct 2002 08:00:00 PDT" << utc(2002, 10, 2, 15, 0);
        // The two-digit year 02 is read as 2002, and Z as UTC.
        QTest::newRow("no weekday, no seconds, short year") << "2 Oct 02 08:15 Z" << utc(2002, 10, 2, 8, 15);
        // ISO 8601 text is accepted too: 10:00 at +02:00 is 08:00 UTC.
        QTest::newRow("iso 8601") << "2024-05-01T10:00:00+02:00" << utc(2024, 5, 1, 8, 0);
        // An unknown month name or a bare word gives an invalid QDateTime.
        QTest::newRow("unknown month") << "Wed, 02 Foo 2002 08:00:00 GMT" << QDateTime();
        QTest::newRow("word") << "yesterday" << QDateTime();
    }
    void readsRssDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // parseRfc822Date is called on its own, with no feed around it.
        const QDateTime date = platform::parseRfc822Date(text);
        // Validity is compared first so that the invalid rows never compare the value of an
        // invalid date.
        QCOMPARE(date.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(date, expected);
    }
};

APP_TEST_MAIN(FeedParserTest)
#include "tst_feedparser.moc"
