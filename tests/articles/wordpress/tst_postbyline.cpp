/*
 * Checks postByline with a table of rows, each setting an optional author name and date on a blank
 * WPPost. The name gets a "By " prefix and is joined to the date with a middle dot. A name that is
 * missing or only a space is dropped, and a missing date drops its half. With neither, the byline
 * is empty.
 */
#include "TestEnvironment.h"
#include "articles/wordpress/PostByline.h"

#include <QApplication>

using OptionalText = std::optional<QString>;
// Registered so QTest can carry std::optional<QString> in data columns and QFETCH can read it
// back.
Q_DECLARE_METATYPE(OptionalText)

class PostBylineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesOnlyWhatThePostHas_data()
    {
        QTest::addColumn<OptionalText>("author");
        QTest::addColumn<OptionalText>("date");
        QTest::addColumn<QString>("line");
        const OptionalText date = QStringLiteral("3/20/24, 9:00:00 AM");
        QTest::newRow("author and date") << OptionalText(QStringLiteral("Ana Lima")) << date
                                         << QStringLiteral("By Ana Lima · 3/20/24, 9:00:00 AM");
        QTest::newRow("no author") << OptionalText() << date << *date;
        QTest::newRow("blank author") << OptionalText(QStringLiteral(" ")) << date << *date;
        QTest::newRow("no date") << OptionalText(QStringLiteral("Ana Lima")) << OptionalText()
                                 << QStringLiteral("By Ana Lima");
        QTest::newRow("neither") << OptionalText() << OptionalText() << QString();
    }
    void namesOnlyWhatThePostHas()
    {
        QFETCH(OptionalText, author);
        QFETCH(OptionalText, date);
        QFETCH(QString, line);
        WPPost post;
        post.author.name = author;
        post.date = date;
        QCOMPARE(postByline(post), line);
    }
};

APP_TEST_MAIN(PostBylineTest)
#include "tst_postbyline.moc"
