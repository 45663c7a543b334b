/*
 * Tests feedItemImageUrl, which picks a feed item's picture address. The first media back link is
 * used when there is one; otherwise the first image address in the description is taken, matching
 * a lower-case jpg, jpeg, png or tiff extension. With no match, or no description, there is no
 * address.
 */
#include "TestEnvironment.h"
#include "listkit/text/FeedItemImageUrl.h"

#include <QApplication>

class FeedItemImageUrlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feedItemImageUrl_data()
    {
        QTest::addColumn<QStringList>("backLinks");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        const QString two =
            QStringLiteral("<img src=\"http://a.test/one.jpeg\"> text <img src=\"https://a.test/two.png\">");
        QTest::newRow("first of two") << QStringList() << two << "http://a.test/one.jpeg";
        // The back link wins even though the description has images, and only the first back link
        // counts.
        QTest::newRow("back link first") << QStringList{QStringLiteral("http://b.test/back"), QStringLiteral("x")}
                                         << two << "http://b.test/back";
        // An upper-case JPG extension is not matched, so there is no address.
        QTest::newRow("capital extension") << QStringList() << "<img src=\"http://a.test/pic.JPG\">"
                                           << "";
        // The address does not need to be inside an img tag; bare text is searched too.
        QTest::newRow("tiff") << QStringList() << "see http://a.test/scan.tiff now"
                              << "http://a.test/scan.tiff";
        QTest::newRow("none") << QStringList() << "no picture"
                              << "";
    }
    void feedItemImageUrl()
    {
        QFETCH(QStringList, backLinks);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        platform::FeedItem item;
        item.description = description;
        // Rows without back links leave mediaBackLinks at its default rather than setting an empty
        // list.
        if (!backLinks.isEmpty())
            item.mediaBackLinks = backLinks;
        // An absent address is compared as "".
        QCOMPARE(::feedItemImageUrl(item).value_or(QString()), expected);
    }

    // The description is never set, and an empty list of back links gives nothing to fall back on,
    // so there is no address.
    void feedItemWithoutDescriptionHasNoImage()
    {
        platform::FeedItem item;
        item.mediaBackLinks = QStringList();
        QVERIFY(!::feedItemImageUrl(item));
    }
};

APP_TEST_MAIN(FeedItemImageUrlTest)
#include "tst_feeditemimageurl.moc"
