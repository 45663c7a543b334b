#include "EscapedNames.h"
#include "TestEnvironment.h"
#include "platform/foundation/HtmlEntities.h"

#include <QApplication>

using namespace Qt::StringLiterals;

class HtmlEntitiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEscapedNames_data() { addEscapedNameRows(); }
    void decodesEscapedNames()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        QCOMPARE(platform::decodedHtmlEntities(escaped), shown);
    }

    void leavesWhatNamesNoCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("plain") << u"Tide & time"_s << u"Tide & time"_s;
        QTest::newRow("hexadecimal") << u"caf&#xE9; &#X1F30A;"_s << u"café \U0001F30A"_s;
        QTest::newRow("named typography") << u"a&nbsp;b &ndash; c&hellip;"_s << u"a\u00A0b \u2013 c\u2026"_s;
        QTest::newRow("unknown name") << u"&bogus; &amp"_s << u"&bogus; &amp"_s;
        QTest::newRow("no character") << u"&#0; &#xD800; &#1114112; &#-5; &#; &#x;"_s
                                      << u"&#0; &#xD800; &#1114112; &#-5; &#; &#x;"_s;
        QTest::newRow("far semicolon") << u"&amp and more; &lt;"_s << u"&amp and more; <"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void leavesWhatNamesNoCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(platform::decodedHtmlEntities(text), decoded);
        QCOMPARE(platform::decodedHtmlEntities(std::optional(text)), std::optional(decoded));
        QCOMPARE(platform::decodedHtmlEntities(std::optional<QString>()), std::nullopt);
    }
};

APP_TEST_MAIN(HtmlEntitiesTest)
#include "tst_htmlentities.moc"
