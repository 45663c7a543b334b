#include "TestEnvironment.h"
#include "platform/av/StreamBuffer.h"

#include <QMediaPlayer>
#include <QRandomGenerator>
#include <QVideoSink>
#include <atomic>
#include <future>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Appends all of bytes, waiting for room whenever the buffer is full, at most step bytes at a time.
void appendAll(StreamBuffer &buffer, QByteArrayView bytes, qsizetype step, std::chrono::microseconds pause = 0us)
{
    while (!bytes.isEmpty()) {
        const qsizetype taken = buffer.append(bytes.first(std::min(step, bytes.size())));
        bytes = bytes.sliced(taken);
        std::this_thread::sleep_for(taken == 0 ? 200us : pause);
    }
}

// Grey frames as a YUV4MPEG2 stream: a container that needs neither seeking nor an encoder, with a
// video track, which the player decodes even where there is no audio device.
QByteArray streamableVideo(int frames)
{
    QByteArray video = "YUV4MPEG2 W32 H24 F25:1 Ip A1:1 C420jpeg\n";
    for (int frame = 0; frame < frames; ++frame)
        video += "FRAME\n" + QByteArray(32 * 24, char(frame * 5)) + QByteArray(32 * 24 / 2, char(128));
    return video;
}

QByteArray readUntilEmpty(StreamBuffer &buffer)
{
    QByteArray all;
    char chunk[512];
    for (qint64 count; (count = buffer.read(chunk, sizeof chunk)) > 0;)
        all.append(chunk, count);
    return all;
}

} // namespace

class StreamBufferTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerGetsEveryByteInOrderFromASlowWriter()
    {
        QByteArray sent(64 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(sent.data()), sent.size() / 4);
        StreamBuffer buffer(1000); // far smaller than the stream: the ring wraps and fills often

        std::thread writer([&] {
            appendAll(buffer, sent, 333, 50us);
            buffer.finish();
        });
        auto received = std::async(std::launch::async, [&] { return readUntilEmpty(buffer); });
        writer.join();
        QVERIFY(received.wait_for(TestWait::limit) == std::future_status::ready);
        QCOMPARE(received.get(), sent);
        QVERIFY(buffer.atEnd());
    }

    void stoppingWakesAWaitingReader()
    {
        StreamBuffer buffer(1000, 10min);
        std::promise<void> reading;
        auto read = std::async(std::launch::async, [&] {
            char byte;
            reading.set_value();
            return buffer.read(&byte, 1);
        });
        reading.get_future().wait();
        // Nothing shows when the reader is inside its wait: give it a moment to get there (the
        // checks hold either way; only what they cover depends on it).
        QTest::qWait(50);
        buffer.stop();
        QVERIFY(read.wait_for(TestWait::limit) == std::future_status::ready);
        QCOMPARE(read.get(), 0);
        QVERIFY(buffer.atEnd());
    }

    void atEndOnlyOnceFinishedAndDrained()
    {
        StreamBuffer buffer(16);
        QVERIFY(!buffer.atEnd());
        QCOMPARE(buffer.append("abc"), 3);
        QCOMPARE(buffer.read(1), QByteArray("a"));
        buffer.finish();
        QVERIFY(!buffer.atEnd());
        QCOMPARE(buffer.bytesAvailable(), 2);
        QCOMPARE(buffer.append("d"), 0); // nothing comes after the end
        QCOMPARE(buffer.read(10), QByteArray("bc"));
        QVERIFY(buffer.atEnd());
        QCOMPARE(buffer.read(10), QByteArray());
    }

    // The media player probes the device on the thread that hands it over, then reads it on its own
    // demuxing thread: a pause in the stream must not end it, only the end of the upstream does.
    void aPlayerReadsTheDeviceUntilTheUpstreamEnds()
    {
        const QByteArray video = streamableVideo(50);
        StreamBuffer buffer(256 * 1024, 10min);
        buffer.append(QByteArrayView(video).first(16 * 1024));
        std::atomic<bool> upstreamEnded = false;
        std::thread writer([&] {
            // The stream pauses until the player has read all there is and waits for more.
            const auto givenUp = std::chrono::steady_clock::now() + TestWait::limit;
            while (buffer.bytesAvailable() > 0 && std::chrono::steady_clock::now() < givenUp)
                std::this_thread::sleep_for(1ms);
            appendAll(buffer, QByteArrayView(video).sliced(16 * 1024), 1024, 10ms);
            upstreamEnded = true;
            buffer.finish();
        });

        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoSink(&sink);
        bool drainedAtEnd = false;
        connect(&player, &QMediaPlayer::mediaStatusChanged, this, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                drainedAtEnd = upstreamEnded && buffer.atEnd();
        });
        player.setSourceDevice(&buffer, QUrl(u"stream.y4m"_s));
        player.play();
        const bool ended = waitUntil([&] { return player.mediaStatus() == QMediaPlayer::EndOfMedia; });
        writer.join();
        QVERIFY(ended);
        QVERIFY(drainedAtEnd);
    }

    void stoppingReleasesAPlayerWaitingForBytes()
    {
        const QByteArray video = streamableVideo(100);
        StreamBuffer buffer(256 * 1024, 10min);
        buffer.append(QByteArrayView(video).first(48 * 1024));
        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoSink(&sink);
        player.setSourceDevice(&buffer, QUrl(u"stream.y4m"_s));
        player.play();
        QTRY_VERIFY(buffer.bytesAvailable() == 0); // the player has read all and waits for more
        buffer.stop();
        player.setSource(QUrl());
        QCOMPARE(player.mediaStatus(), QMediaPlayer::NoMedia);
    }
};

APP_TEST_MAIN(StreamBufferTest)
#include "tst_streambuffer.moc"
