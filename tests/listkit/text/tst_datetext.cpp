/*
 * Tests dateText and regexMatches. dateText turns a JSON value into short en_US date text: numbers
 * are read as Unix seconds, ISO strings with a fraction, an offset or Z are converted to the local
 * zone, and plain ISO strings are read as local time. Strings in other forms come back unchanged.
 * Out-of-range numbers, arrays, objects and null give no text. regexMatches returns every full
 * match in order, and it logs a single line and returns nothing when the pattern does not compile.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "listkit/text/DateText.h"
#include "listkit/text/RegexMatches.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <ctime>

using namespace Qt::StringLiterals;

class DateTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The test environment runs in en_US and UTC.
    void readsDates_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<std::optional<QString>>("expected");
        // The helper wraps a literal as present text, so that "no text" rows stand out as an empty
        // optional.
        const auto text = [](const char *value) { return std::optional<QString>(QString::fromUtf8(value)); };
        QTest::newRow("unix zero") << QJsonValue(0) << text("1/1/70 12:00:00 AM");
        // 1600000000 seconds is 12:26:40 PM UTC on 13 September 2020.
        QTest::newRow("unix seconds") << QJsonValue(1600000000) << text("9/13/20 12:26:40 PM");
        // 14:30 at +02:00 is 12:30 UTC, and the colon in the offset is optional.
        QTest::newRow("plus offset") << QJsonValue("2020-05-01T14:30:15+02:00") << text("5/1/20 12:30:15 PM");
        QTest::newRow("plus offset without colon")
            << QJsonValue("2020-05-01T14:30:15+0200") << text("5/1/20 12:30:15 PM");
        QTest::newRow("fraction and Z") << QJsonValue("2020-05-01T14:30:15.250Z") << text("5/1/20 2:30:15 PM");
        // 14:30:15.5 at -01:30 is 16:00:15 UTC; the fraction does not appear in the output.
        QTest::newRow("fraction and negative offset")
            << QJsonValue("2020-05-01T14:30:15.5-0130") << text("5/1/20 4:00:15 PM");
        QTest::newRow("plain is local time") << QJsonValue("2020-05-01T09:05:00") << text("5/1/20 9:05:00 AM");
        QTest::newRow("Z without fraction is UTC") << QJsonValue("2021-03-04T05:06:07Z") << text("3/4/21 5:06:07 AM");
        // An hour of 25 makes the whole string come back unchanged, even with Z.
        QTest::newRow("Z after an impossible hour")
            << QJsonValue("2021-03-04T25:06:07Z") << text("2021-03-04T25:06:07Z");
        QTest::newRow("Z after the date alone") << QJsonValue("2021-03-04Z") << text("2021-03-04Z");
        QTest::newRow("negative offset without fraction")
            << QJsonValue("2020-05-01T09:05:00-05:00") << text("2020-05-01T09:05:00-05:00");
        QTest::newRow("bare word") << QJsonValue("yesterday") << text("yesterday");
        // Only JSON numbers are read as Unix seconds; digits inside a string are returned as text.
        QTest::newRow("digits in quotes") << QJsonValue("1600000000") << text("1600000000");
        QTest::newRow("impossible day") << QJsonValue("2020-02-31T10:00:00") << text("2020-02-31T10:00:00");
        // 1e300 seconds is past any date that can be formatted, so there is no text.
        QTest::newRow("number beyond any date") << QJsonValue(1e300) << std::optional<QString>();
        QTest::newRow("array") << QJsonValue(QJsonArray{1}) << std::optional<QString>();
        QTest::newRow("object") << QJsonValue(QJsonObject{}) << std::optional<QString>();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<QString>();
    }
    void readsDates()
    {
        QFETCH(QJsonValue, value);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(dateText(value), expected);
    }

    // In UTC a zone-less reading would look the same: away from it, "Z" still means UTC.
    void trailingZIsUtcAwayFromUtc()
    {
        // The zone is restored and tzset called again before comparing, so a failed compare cannot
        // leave the process in New York time.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
        const auto utc = dateText(QJsonValue("2021-03-04T05:06:07Z"));
        const auto local = dateText(QJsonValue("2021-03-04T05:06:07"));
        qputenv("TZ", zone);
        tzset();
        // 05:06:07 UTC on 4 March 2021 is 00:06:07 in New York (UTC-5), while the zone-less string
        // keeps its 5:06:07 as local time.
        QCOMPARE(utc, u"3/4/21 12:06:07 AM"_s);
        QCOMPARE(local, u"3/4/21 5:06:07 AM"_s);
    }

    void regexMatches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QStringList>("expected");
        // The extension group is lower case, so matching is case-sensitive, as the next rows show.
        const QString image = QStringLiteral("(http[^\\s]+(jpg|jpeg|png|tiff)\\b)");
        QTest::newRow("every match in order")
            << image << std::optional<QString>(QStringLiteral("<img src=\"http://a/1.jpg\"> http://b/2.png"))
            << QStringList{QStringLiteral("http://a/1.jpg"), QStringLiteral("http://b/2.png")};
        QTest::newRow("case-sensitive") << image << std::optional<QString>(QStringLiteral("http://a/1.JPG"))
                                        << QStringList{};
        QTest::newRow("no text") << image << std::optional<QString>() << QStringList{};
        // An accented letter and an emoji (a surrogate pair) before the matches must not shift
        // what is returned: "bb", then "b".
        QTest::newRow("non-ASCII before a match")
            << QStringLiteral("b+") << std::optional<QString>(QStringLiteral("é😀bb a b")) << QStringList{"bb", "b"};
    }
    void regexMatches()
    {
        QFETCH(QString, pattern);
        QFETCH(std::optional<QString>, text);
        QFETCH(QStringList, expected);
        QCOMPARE(::regexMatches(pattern, text), expected);
    }

    void badPatternLogsAndGivesNothing()
    {
        LogCapture log;
        QVERIFY(::regexMatches(QStringLiteral("(unclosed"), QStringLiteral("unclosed")).isEmpty());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QLatin1String("invalid regex: ")));
        // The line carries detail after the "invalid regex: " prefix.
        QVERIFY(log.lines().first().size() > QStringLiteral("invalid regex: ").size());
    }
};

APP_TEST_MAIN(DateTextTest)
#include "tst_datetext.moc"
