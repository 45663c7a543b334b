/*
 * Checks the HTML entity decoders against tables of escaped input and the text expected from it.
 * The shared rows from addEscapedNameRows go through decodedHtmlEntities alone. The second table
 * sends each row either through decodedHtmlAttribute or, when its attribute flag is false, through
 * decodedHtmlEntities both as plain text and as an optional value. One table can therefore pin how
 * the same kind of input decodes differently inside an attribute.
 */
#include "EscapedNames.h"
#include "TestEnvironment.h"
#include "platform/foundation/HtmlEntities.h"

#include <QApplication>

using namespace Qt::StringLiterals;

class HtmlEntitiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The escaped and shown columns and their rows come from addEscapedNameRows; this test only
    // runs them through decodedHtmlEntities.
    void decodesEscapedNames_data() { addEscapedNameRows(); }
    void decodesEscapedNames()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        QCOMPARE(platform::decodedHtmlEntities(escaped), shown);
    }

    // A title reads as the page's text does in a browser; an attribute's value (a picture's
    // address) as the browser reads it there, where a query keeps a parameter that starts with an
    // older name.
    void decodesAsAPageShowsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        // attribute picks the decoder a row runs through; only text rows are also run through the
        // optional overload.
        QTest::addColumn<bool>("attribute");
        QTest::newRow("plain") << u"Tide & time"_s << u"Tide & time"_s << false;
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("named and numbered")
            << u"Caf&eacute; &amp; &#8220;Links&#8221;"_s << u"Caf\u00E9 & \u201CLinks\u201D"_s << false;
        QTest::newRow("names are case-sensitive")
            << u"&Eacute;&eacute; &AMP; &Amp;"_s << u"\u00C9\u00E9 & &Amp;"_s << false;
        QTest::newRow("typography") << u"a&nbsp;b &ndash; c&hellip; &laquo;x&raquo;"_s
                                    << u"a\u00A0b \u2013 c\u2026 \u00ABx\u00BB"_s << false;
        QTest::newRow("longest name") << u"&CounterClockwiseContourIntegral;"_s << u"\u2233"_s << false;
        QTest::newRow("beyond the first plane") << u"&Xopf; &#x1D56B;"_s << u"\U0001D54F \U0001D56B"_s << false;
        QTest::newRow("two characters") << u"a&NotEqualTilde;b &acE;"_s << u"a\u2242\u0338b \u223E\u0333"_s << false;
        // Names that may stand without a semicolon still decode, so &eacute and &copy before a
        // space give é and ©.
        QTest::newRow("older name without ;")
            << u"caf&eacute au lait &copy 2024"_s << u"caf\u00E9 au lait \u00A9 2024"_s << false;
        // &notit; is no known name, so the longest prefix allowed without a semicolon, not,
        // decodes and it; stays as text; &ampx and &copy2024 split the same way.
        QTest::newRow("older name running on") << u"&notit; &ampx &copy2024"_s << u"\u00ACit; &x \u00A92024"_s << false;
        QTest::newRow("newer name needs its ;") << u"&hellip &ndash"_s << u"&hellip &ndash"_s << false;
        QTest::newRow("decimal") << u"caf&#233; &#39;s &#0233;"_s << u"caf\u00E9 's \u00E9"_s << false;
        QTest::newRow("hexadecimal") << u"caf&#xE9; &#X1F30A; &#xe9"_s << u"caf\u00E9 \U0001F30A \u00E9"_s << false;
        QTest::newRow("number without ;") << u"&#233x &#x41g"_s << u"\u00E9x Ag"_s << false;
        // Code points above U+10FFFF and numbers too long for any code point all decode to U+FFFD.
        QTest::newRow("out of range") << u"&#1114112; &#x110000; &#99999999999999999999;"_s << u"\uFFFD \uFFFD \uFFFD"_s
                                      << false;
        QTest::newRow("surrogate") << u"&#xD800; &#57343;"_s << u"\uFFFD \uFFFD"_s << false;
        QTest::newRow("zero") << u"&#0; &#x0;"_s << u"\uFFFD \uFFFD"_s << false;
        // &#150;, &#x93; and &#x94; map to typographic characters, while &#129; has no such
        // mapping and passes through as U+0081.
        QTest::newRow("old code page numbers")
            << u"&#150; &#x93;quoted&#x94; &#129;"_s << u"\u2013 \u201Cquoted\u201D \u0081"_s << false;
        QTest::newRow("lone ampersand") << u"&"_s << u"&"_s << false;
        QTest::newRow("empty name") << u"&; & ;"_s << u"&; & ;"_s << false;
        QTest::newRow("unknown name") << u"&unknownname; &bogus"_s << u"&unknownname; &bogus"_s << false;
        QTest::newRow("amp at the end") << u"Fish &amp"_s << u"Fish &"_s << false;
        QTest::newRow("no digits") << u"&#; &#x; &#-5; &#xg; &#"_s << u"&#; &#x; &#-5; &#xg; &#"_s << false;
        QTest::newRow("far semicolon") << u"&amp and more; &lt;"_s << u"& and more; <"_s << false;
        // Decoding runs once: &amp;eacute; becomes the literal &eacute;, not é.
        QTest::newRow("decoded once") << u"&amp;eacute; &amp;#233;"_s << u"&eacute; &#233;"_s << false;
        // Inside an attribute a semicolon-less name followed by = or an alphanumeric stays
        // literal, so copy=2, copy=3 and not2 survive while &amp; still decodes.
        QTest::newRow("attribute: query")
            << u"/a.png?w=1&amp;copy=2&copy=3&not2"_s << u"/a.png?w=1&copy=2&copy=3&not2"_s << true;
        QTest::newRow("attribute: name with ;") << u"/a.png?c=&copy;"_s << u"/a.png?c=\u00A9"_s << true;
        // Before a space the attribute rule does not hold back the name, so &copy decodes as it
        // does in text.
        QTest::newRow("attribute: older name at a space") << u"&copy 2024"_s << u"\u00A9 2024"_s << true;
        QTest::newRow("attribute: number") << u"&#233x"_s << u"\u00E9x"_s << true;
    }
    void decodesAsAPageShowsIt()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QFETCH(bool, attribute);
        if (attribute) {
            QCOMPARE(platform::decodedHtmlAttribute(text), decoded);
            return;
        }
        QCOMPARE(platform::decodedHtmlEntities(text), decoded);
        // The optional overload decodes a present value the same way and leaves an empty optional
        // empty.
        QCOMPARE(platform::decodedHtmlEntities(std::optional(text)), std::optional(decoded));
        QCOMPARE(platform::decodedHtmlEntities(std::optional<QString>()), std::nullopt);
    }
};

APP_TEST_MAIN(HtmlEntitiesTest)
#include "tst_htmlentities.moc"
