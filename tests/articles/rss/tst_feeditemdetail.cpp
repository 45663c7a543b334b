/*
 * Data-driven tests for the feed item helpers, where each _data slot fills a table of rows that
 * its matching slot fetches and checks. The first pair checks feedItemBodyHtml. It expects
 * contentEncoded to be chosen over description, and the first img tag that has a src to be removed
 * whatever its case. The second pair checks feedItemHasMedia and feedItemMediaUrl. Together they
 * decide whether an item has something to play, and which web address Play should open.
 */
#include "TestEnvironment.h"
#include "articles/rss/FeedItemDetail.h"

#include <QApplication>

using platform::FeedItem;

namespace {

using OptionalText = std::optional<QString>;

// Builds an item where only the two body fields are set, so no other field can affect which body
// is chosen.
FeedItem itemWith(const OptionalText &content, const OptionalText &description)
{
    FeedItem item;
    item.contentEncoded = content;
    item.description = description;
    return item;
}

// Appends one media content entry for each given URL, including absent ones, so a row can have a
// media entry that has no address.
FeedItem mediaItem(const QList<OptionalText> &mediaUrls, const OptionalText &enclosure)
{
    FeedItem item;
    for (const OptionalText &url : mediaUrls)
        item.mediaContents.append({url});
    item.enclosureUrl = enclosure;
    return item;
}

} // namespace

Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(FeedItem)

class FeedItemDetailTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesTheBodyAndDropsTheFirstImage_data()
    {
        QTest::addColumn<OptionalText>("content");
        QTest::addColumn<OptionalText>("description");
        QTest::addColumn<OptionalText>("body");
        // The first tag is written as uppercase IMG and the second as lowercase, so the expected
        // body shows that matching ignores case and that only the first image is removed.
        const QString twoImages = QStringLiteral("<p><IMG src=\"a.jpg\">one</p><img src=\"b.jpg\">two");
        QTest::newRow("content wins") << OptionalText("<p>content</p>") << OptionalText("<p>summary</p>")
                                      << OptionalText("<p>content</p>");
        QTest::newRow("description alone")
            << OptionalText() << OptionalText("<p>summary</p>") << OptionalText("<p>summary</p>");
        QTest::newRow("neither") << OptionalText() << OptionalText() << OptionalText();
        QTest::newRow("first image only, any case")
            << OptionalText(twoImages) << OptionalText() << OptionalText("<p>one</p><img src=\"b.jpg\">two");
        // An img tag with no src attribute is expected to be left in place.
        QTest::newRow("bare img tag stays") << OptionalText("<img>text") << OptionalText() << OptionalText("<img>text");
        // The content is present but empty and still beats the description, so presence decides
        // the choice, not length.
        QTest::newRow("empty content still wins") << OptionalText("") << OptionalText("summary") << OptionalText("");
    }
    void choosesTheBodyAndDropsTheFirstImage()
    {
        QFETCH(OptionalText, content);
        QFETCH(OptionalText, description);
        QFETCH(OptionalText, body);
        QCOMPARE(feedItemBodyHtml(itemWith(content, description)), body);
    }

    void findsWhatPlayOpens_data()
    {
        QTest::addColumn<FeedItem>("item");
        QTest::addColumn<bool>("hasMedia");
        QTest::addColumn<QUrl>("target");
        const OptionalText mp4("https://cdn.example.org/a.mp4");
        const OptionalText mp3("http://cdn.example.org/a.mp3");
        QTest::newRow("media first") << mediaItem({mp4}, mp3) << true << QUrl(*mp4);
        QTest::newRow("enclosure only") << mediaItem({}, mp3) << true << QUrl(*mp3);
        // A media entry without an address is passed over, and the enclosure is used instead.
        QTest::newRow("media without address") << mediaItem({OptionalText()}, mp3) << true << QUrl(*mp3);
        QTest::newRow("unsafe media falls back")
            << mediaItem({OptionalText("file:///etc/passwd")}, mp3) << true << QUrl(*mp3);
        // An empty enclosure counts as no media at all, and no URL is given.
        QTest::newRow("empty enclosure") << mediaItem({}, OptionalText("")) << false << QUrl();
        QTest::newRow("nothing") << mediaItem({}, OptionalText()) << false << QUrl();
        // A media entry alone makes hasMedia true even when no address exists anywhere, so no URL
        // results.
        QTest::newRow("media, no address at all") << mediaItem({OptionalText()}, OptionalText()) << true << QUrl();
        // A javascript: enclosure still counts as media, but it yields no URL.
        QTest::newRow("javascript enclosure") << mediaItem({}, OptionalText("javascript:alert(1)")) << true << QUrl();
    }
    void findsWhatPlayOpens()
    {
        QFETCH(FeedItem, item);
        QFETCH(bool, hasMedia);
        QFETCH(QUrl, target);
        QCOMPARE(feedItemHasMedia(item), hasMedia);
        // value_or folds a missing URL into an empty QUrl, so rows that expect nothing can compare
        // against QUrl().
        QCOMPARE(feedItemMediaUrl(item).value_or(QUrl()), target);
    }
};

APP_TEST_MAIN(FeedItemDetailTest)
#include "tst_feeditemdetail.moc"
