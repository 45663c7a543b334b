/*
 * Checks each JSON string table packaged under :/strings: the listing must not be empty, no key
 * may appear twice in a file, and each file must yield more than ten keys.
 */
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

class StringsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A JSON reader keeps only one of two equal keys, silently: a table must name each key once.
    void eachPackagedKeyIsNamedOnce()
    {
        const QDir tables(u":/strings"_s);
        const QStringList files = tables.entryList({u"*.json"_s});
        QVERIFY(!files.isEmpty());
        // MultilineOption lets ^ match at every line start, so a key counts only when its quoted
        // name opens a line and a colon follows it.
        static const QRegularExpression key(u"^\\s*\"([^\"]+)\"\\s*:"_s, QRegularExpression::MultilineOption);
        for (const QString &name : files) {
            QFile file(tables.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QStringList seen;
            for (const QRegularExpressionMatch &match : key.globalMatch(QString::fromUtf8(file.readAll()))) {
                QVERIFY2(!seen.contains(match.captured(1)), qPrintable(name + u": "_s + match.captured(1)));
                seen.append(match.captured(1));
            }
            // A file the pattern barely matches would pass the duplicate check with nothing
            // actually compared.
            QVERIFY(seen.size() > 10);
        }
    }
};

APP_TEST_MAIN(StringsTest)
#include "tst_strings.moc"
