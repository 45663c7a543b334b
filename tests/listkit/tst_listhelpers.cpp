/*
 * Tests small list helpers: picking an image address for a feed item from its back links or its
 * description, turning a date value into display text, and keeping an ImageView's aspect-ratio
 * constraint in step with its image. The free functions are tested through data rows, and
 * ImageView through one sequence of calls. No state is shared between the tests.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "listkit/DateText.h"
#include "listkit/FeedItemImageUrl.h"
#include "listkit/ImageView.h"
#include "listkit/TwitterDateText.h"

#include <QApplication>
#include <QJsonArray>

class ListHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feedItemImageUrl_data()
    {
        QTest::addColumn<QStringList>("backLinks");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        const QString two = QStringLiteral("<img src=\"http://a.test/one.jpeg\"> text <img src=\"https://a.test/two.png\">");
        // With no back links, the first img source in the description is chosen over the second.
        QTest::newRow("first of two") << QStringList() << two << "http://a.test/one.jpeg";
        // A non-empty back-link list takes precedence over the description, and its first entry is
        // the one returned.
        QTest::newRow("back link first") << QStringList{QStringLiteral("http://b.test/back"), QStringLiteral("x")} << two
                                         << "http://b.test/back";
        // An upper-case extension is expected to give no address at all.
        QTest::newRow("capital extension") << QStringList() << "<img src=\"http://a.test/pic.JPG\">" << "";
        // An address standing in plain text, outside any img tag, is found too when it ends in
        // .tiff.
        QTest::newRow("tiff") << QStringList() << "see http://a.test/scan.tiff now" << "http://a.test/scan.tiff";
        QTest::newRow("none") << QStringList() << "no picture" << "";
    }
    void feedItemImageUrl()
    {
        QFETCH(QStringList, backLinks);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        platform::FeedItem item;
        item.description = description;
        // Rows with no back links leave the field unset. The next test instead sets it to an empty
        // list.
        if (!backLinks.isEmpty())
            item.mediaBackLinks = backLinks;
        // value_or turns "no address" into an empty string, so rows can expect "".
        QCOMPARE(::feedItemImageUrl(item).value_or(QString()), expected);
    }

    void feedItemWithoutDescriptionHasNoImage()
    {
        platform::FeedItem item;
        item.mediaBackLinks = QStringList();
        // With neither a description nor any back link, no address comes back.
        QVERIFY(!::feedItemImageUrl(item));
    }

    void twitterDateText_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("expected");
        // 15:08:45 at +0200 is the same instant as 13:08:45 UTC, so both rows expect the same
        // display text.
        const QDateTime moment(QDate(2008, 8, 27), QTime(13, 8, 45), Qt::UTC);
        QTest::newRow("utc") << QJsonValue(QStringLiteral("Wed Aug 27 13:08:45 +0000 2008"))
                             << QVariant(displayDateText(moment));
        QTest::newRow("offset") << QJsonValue(QStringLiteral("Wed Aug 27 15:08:45 +0200 2008"))
                                << QVariant(displayDateText(moment));
        // A string that cannot be read as a date is returned as it stands.
        QTest::newRow("unreadable") << QJsonValue(QStringLiteral("yesterday")) << QVariant(QStringLiteral("yesterday"));
        // Non-string values give no text; an invalid QVariant marks that expected nullopt.
        QTest::newRow("number") << QJsonValue(1219842525) << QVariant();
        QTest::newRow("array") << QJsonValue(QJsonArray()) << QVariant();
    }
    void twitterDateText()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QVariant, expected);
        const std::optional<QString> text = ::twitterDateText(value);
        QCOMPARE(text.has_value(), expected.isValid());
        if (text)
            QCOMPARE(*text, expected.toString());
    }

    void aspectRatioFollowsImage()
    {
        ImageView view;
        view.setImage(QImage(400, 300, QImage::Format_RGB32));
        view.updateAspectRatio();
        const auto first = view.aspectRatio;
        // The multiplier is height divided by width: 300 / 400 = 0.75, so a width of 200 asks for
        // a height of 150.
        QCOMPARE(first->multiplier, 0.75);
        QCOMPARE(view.heightForWidth(200), 150);
        // A second update replaces the constraint with a new one instead of adding to it.
        view.updateAspectRatio();
        QCOMPARE(view.constraints().size(), 1);
        QVERIFY(view.aspectRatio != first);

        // A null image removes every constraint and turns off height-for-width, yet aspectRatio
        // still holds an object.
        view.setImage({});
        view.updateAspectRatio();
        QVERIFY(view.constraints().isEmpty());
        QVERIFY(view.aspectRatio);
        QVERIFY(!view.hasHeightForWidth());
    }
};

APP_TEST_MAIN(ListHelpersTest)
#include "tst_listhelpers.moc"
