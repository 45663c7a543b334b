#include "Compressed.h"
#include "TestEnvironment.h"
#include "platform/network/BodyDecoder.h"

using namespace Qt::StringLiterals;
using platform::BodyDecoder;

// What the transport undoes of an answer's encoding, and how it knows an encoded body came whole:
// the answers servers send, however the bytes arrive.
class BodyDecoderTest : public QObject
{
    Q_OBJECT

    const QByteArray text = QByteArray("Ferries leave the harbour every hour. ").repeated(300);

    static QByteArray halfOf(const QByteArray &bytes) { return bytes.first(bytes.size() / 2); }

private Q_SLOTS:
    void undoesTheEncodingAndSeesItsEnd_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QByteArray>("decoded");
        const QByteArray deflatedText = deflated(text);
        // The same stream without zlib's two bytes of header and four of checksum.
        const QByteArray bare = deflatedText.sliced(2, deflatedText.size() - 6);
        QTest::newRow("gzip") << "gzip"_ba << gzipped(text) << true << true << text;
        QTest::newRow("x-gzip") << "x-gzip"_ba << gzipped(text) << true << true << text;
        QTest::newRow("deflate in zlib's format") << "deflate"_ba << deflatedText << true << true << text;
        QTest::newRow("bare deflate") << "Deflate"_ba << bare << true << true << text;
        QTest::newRow("gzip of two members")
            << "gzip"_ba << gzipped(text.first(1000)) + gzipped(text.sliced(1000)) << true << true << text;
        QTest::newRow("gzip cut short") << "gzip"_ba << halfOf(gzipped(text)) << true << false << QByteArray();
        QTest::newRow("deflate cut short") << "deflate"_ba << halfOf(deflatedText) << true << false << QByteArray();
        QTest::newRow("no body at all") << "gzip"_ba << QByteArray() << true << true << QByteArray();
        QTest::newRow("one byte of a body") << "deflate"_ba << deflatedText.first(1) << true << false << QByteArray();
        QTest::newRow("not compressed") << "gzip"_ba << text << false << false << QByteArray();
        QTest::newRow("more after a deflate stream")
            << "deflate"_ba << deflatedText + "x"_ba << false << false << QByteArray();
    }
    void undoesTheEncodingAndSeesItsEnd()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(bool, complete);
        QFETCH(QByteArray, decoded);
        // Whole, as it may come at once, and a byte at a time, as it may trickle in.
        for (const qsizetype pieceSize : {qMax<qsizetype>(1, body.size()), qsizetype(1)}) {
            const std::unique_ptr<BodyDecoder> decoder = BodyDecoder::forEncoding(encoding);
            QVERIFY(decoder);
            QByteArray out;
            bool stillValid = true;
            for (qsizetype offset = 0; offset < body.size() && stillValid; offset += pieceSize)
                stillValid = decoder->decode(QByteArrayView(body).sliced(offset, qMin(pieceSize, body.size() - offset)),
                                             out);
            QCOMPARE(stillValid, valid);
            if (!valid)
                continue;
            QCOMPARE(decoder->isComplete(), complete);
            if (complete)
                QCOMPARE(out, decoded);
            else
                QVERIFY(text.startsWith(out));
        }
    }

    // What it does not undo stays as it came: the bytes and the header that names the encoding.
    void leavesOtherEncodingsAlone_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("identity") << "identity"_ba;
        QTest::newRow("none") << QByteArray();
        QTest::newRow("brotli") << "br"_ba;
        QTest::newRow("two in a row") << "gzip, gzip"_ba;
    }
    void leavesOtherEncodingsAlone()
    {
        QFETCH(QByteArray, encoding);
        QVERIFY(!BodyDecoder::forEncoding(encoding));
    }
};

APP_TEST_MAIN(BodyDecoderTest)
#include "tst_bodydecoder.moc"
