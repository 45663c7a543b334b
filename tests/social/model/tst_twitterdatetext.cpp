/*
 * Checks twitterDateText against Twitter-style timestamp strings. A readable date, whatever its
 * offset, becomes displayDateText of the same UTC moment. An unreadable string comes back
 * unchanged, and a JSON value that is not a string gives no text.
 */
#include "TestEnvironment.h"
#include "listkit/text/DateText.h"
#include "social/model/TwitterDateText.h"

#include <QApplication>
#include <QJsonArray>

class TwitterDateTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twitterDateText_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("expected");
        const QDateTime moment(QDate(2008, 8, 27), QTime(13, 8, 45), Qt::UTC);
        QTest::newRow("utc") << QJsonValue(QStringLiteral("Wed Aug 27 13:08:45 +0000 2008"))
                             << QVariant(displayDateText(moment));
        // 15:08:45 at +0200 is 13:08:45 UTC, the same moment as the row above, so the offset is
        // applied rather than dropped.
        QTest::newRow("offset") << QJsonValue(QStringLiteral("Wed Aug 27 15:08:45 +0200 2008"))
                                << QVariant(displayDateText(moment));
        QTest::newRow("unreadable") << QJsonValue(QStringLiteral("yesterday")) << QVariant(QStringLiteral("yesterday"));
        // An invalid QVariant here means twitterDateText must return no value at all, not an empty
        // string.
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
};

APP_TEST_MAIN(TwitterDateTextTest)
#include "tst_twitterdatetext.moc"
