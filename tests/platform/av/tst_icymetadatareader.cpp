/*
 * Tests IcyMetadataReader, which reads a stream where a metadata block follows every metaInterval
 * bytes of audio. Each read passes the audio on through a callback and returns the titles found in
 * that chunk, split into artist and track. Each row builds its stream with icyStream and feeds it
 * in reads of a given size. The test checks that the audio comes out whole and that the titles
 * come out in order.
 */
#include "IcyStream.h"
#include "TestEnvironment.h"
#include "platform/av/IcyMetadataReader.h"

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

QByteArray audioBytes(int size)
{
    QByteArray audio(size, Qt::Uninitialized);
    for (int index = 0; index < size; ++index)
        audio[index] = char(index * 37 + 1); // every value, length-byte look-alikes included
    return audio;
}

QString describe(const IcyMetadataReader::Title &title)
{
    // A missing artist or track shows as none, so rows can state an absent part as text.
    return title.artist.value_or(u"none"_s) + u" | "_s + title.track.value_or(u"none"_s);
}

} // namespace

class IcyMetadataReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsAudioFromTitles_data()
    {
        QTest::addColumn<int>("metaInterval");
        QTest::addColumn<QByteArray>("audio");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("readSize");
        QTest::addColumn<QStringList>("titles");

        const QByteArray a40 = audioBytes(40);
        // Reads of one byte make every boundary, the length byte included, fall between calls.
        QTest::newRow("metaint split across one-byte reads")
            << 16 << a40 << icyStream(16, a40, {"StreamTitle='Artist - Track';", ""}) << 1
            << QStringList{"Artist | Track"};
        // Empty blocks give no title.
        QTest::newRow("an empty block") << 16 << a40 << icyStream(16, a40, {"", ""}) << 7 << QStringList{};
        const QByteArray a16 = audioBytes(16);
        // A read size of 0 feeds the whole stream at once, so both blocks arrive in a single read
        // and come back in order.
        QTest::newRow("two blocks in one read")
            << 8 << a16 << icyStream(8, a16, {"StreamTitle='A - 1';", "StreamTitle='B - 2';"}) << 0
            << QStringList{"A | 1", "B | 2"};
        QTest::newRow("Artist - Track") << 16 << a40
                                        << icyStream(16, a40, {"StreamTitle='Artist - Track';StreamUrl='';"}) << 5
                                        << QStringList{"Artist | Track"};
        QTest::newRow("Track only") << 16 << a40 << icyStream(16, a40, {"StreamTitle='Track only';"}) << 5
                                    << QStringList{"none | Track only"};
        // Only the first separator splits artist from track: A - B - C gives artist A and track B
        // - C.
        QTest::newRow("A - B - C") << 16 << a40 << icyStream(16, a40, {"StreamTitle='A - B - C';"}) << 5
                                   << QStringList{"A | B - C"};
        QTest::newRow("an empty title") << 16 << a40 << icyStream(16, a40, {"StreamTitle='';"}) << 5
                                        << QStringList{"none | none"};
        // Apostrophes inside the title don't end it, and a missing closing semicolon is accepted.
        QTest::newRow("apostrophes, no closing semicolon")
            << 16 << a40 << icyStream(16, a40, {"StreamTitle='Guns N' Roses - Don't Cry'"}) << 3
            << QStringList{"Guns N' Roses | Don't Cry"};
        QTest::newRow("UTF-8") << 16 << a40
                               << icyStream(16, a40, {"StreamTitle='Beyonc\xc3\xa9 - D\xc3\xa9j\xc3\xa0 Vu';"}) << 5
                               << QStringList{u"Beyoncé | Déjà Vu"_s};
        // Bytes that are not valid UTF-8 are read as Latin-1.
        QTest::newRow("Latin-1") << 16 << a40 << icyStream(16, a40, {"StreamTitle='Sigur R\xf3s - Hopp\xedpolla';"})
                                 << 5 << QStringList{u"Sigur Rós | Hoppípolla"_s};
        // A block with no closing quote gives no title, and the following block is still read.
        QTest::newRow("a malformed block is skipped")
            << 16 << a40 << icyStream(16, a40, {"StreamTitle='Half a titl", "StreamTitle='Next';"}) << 5
            << QStringList{"none | Next"};
        // With a metaint of 0 every byte is audio, even bytes shaped like a block.
        QTest::newRow("no metaint") << 0 << icyBlock("StreamTitle='Not a block';") + a16
                                    << icyBlock("StreamTitle='Not a block';") + a16 << 3 << QStringList{};
        const QByteArray a32 = audioBytes(32);
        QByteArray cut = icyStream(16, a32, {"StreamTitle='First';", "StreamTitle='Second';"});
        // Dropping five bytes ends the stream inside the second block. The first title is kept,
        // and since all the audio comes before that block it still matches.
        cut.chop(5);
        QTest::newRow("a block cut by the end of the stream") << 16 << a32 << cut << 4 << QStringList{"none | First"};
    }
    void splitsAudioFromTitles()
    {
        QFETCH(int, metaInterval);
        QFETCH(QByteArray, audio);
        QFETCH(QByteArray, stream);
        QFETCH(int, readSize);
        QFETCH(QStringList, titles);

        IcyMetadataReader reader(metaInterval);
        QByteArray audioOut;
        QStringList titlesOut;
        // A read size of 0 or less means the whole stream in one read.
        const qsizetype step = readSize > 0 ? readSize : stream.size();
        for (qsizetype offset = 0; offset < stream.size(); offset += step) {
            // The last slice is shortened so it never runs past the end of the stream.
            const auto read = reader.read(QByteArrayView(stream).sliced(offset, std::min(step, stream.size() - offset)),
                                          [&](QByteArrayView part) { audioOut += part; });
            for (const auto &title : read)
                titlesOut << describe(title);
        }
        QCOMPARE(audioOut, audio);
        QCOMPARE(titlesOut, titles);
    }
};

APP_TEST_MAIN(IcyMetadataReaderTest)
#include "tst_icymetadatareader.moc"
