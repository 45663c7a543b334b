/*
 * Checks that percentDecoded turns %XX escapes into UTF-8 text and gives no value at all for a
 * malformed escape or for bytes that are not valid UTF-8, rather than passing them through. Each
 * row pairs an input with its expected text, or with an invalid QVariant when decoding must fail.
 */
#include "TestEnvironment.h"
#include "platform/foundation/PercentDecoded.h"

#include <QApplication>

using namespace Qt::StringLiterals;

class PercentDecodedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected"); // invalid: fails
        QTest::newRow("plain") << u"abc"_s << QVariant(u"abc"_s);
        QTest::newRow("empty") << QString() << QVariant(QString());
        QTest::newRow("escapes") << u"enc_AdB%2Bx%3D"_s << QVariant(u"enc_AdB+x="_s);
        // Unlike form decoding, "+" is not turned into a space.
        QTest::newRow("plus stays") << u"a+b"_s << QVariant(u"a+b"_s);
        // Hex digits are accepted in either case: %a9 decodes like %A9.
        QTest::newRow("utf-8") << u"caf%C3%a9"_s << QVariant(u"café"_s);
        // A leading byte order mark is kept as a character, not stripped.
        QTest::newRow("byte order mark kept") << u"%EF%BB%BFa"_s << QVariant(u"\uFEFFa"_s);
        QTest::newRow("not hex") << u"%zz"_s << QVariant();
        QTest::newRow("one digit") << u"a%4"_s << QVariant();
        QTest::newRow("lone percent") << u"%"_s << QVariant();
        QTest::newRow("cut utf-8") << u"%C3"_s << QVariant();
        QTest::newRow("invalid byte") << u"%FF"_s << QVariant();
    }
    void decodesStrictly()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<QString> decoded = platform::percentDecoded(text);
        // Presence is compared first, so a failing row never reads a string.
        QCOMPARE(decoded.has_value(), expected.isValid());
        if (decoded)
            QCOMPARE(*decoded, expected.toString());
    }
};

APP_TEST_MAIN(PercentDecodedTest)
#include "tst_percentdecoded.moc"
