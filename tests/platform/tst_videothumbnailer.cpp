#include "FixtureServer.h"
#include "LogCapture.h"
#include "MainThreadWatch.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/av/VideoThumbnailer.h"

#include <QApplication>
#include <QThread>
#include <optional>

using namespace platform;
using namespace Qt::StringLiterals;

class VideoThumbnailerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersOnceOnMainThread_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<bool>("hasFrame");
        QTest::newRow("small video") << QStringLiteral("/clip.mp4") << false << true;
        QTest::newRow("untrusted certificate") << QStringLiteral("/clip.mp4") << true << false;
        QTest::newRow("not a video") << QStringLiteral("/missing.mp4") << false << false;
        QTest::newRow("not http") << QStringLiteral("file:///etc/hostname") << false << false;
        QTest::newRow("not an address") << QStringLiteral("::") << false << false;
    }
    void answersOnceOnMainThread()
    {
        QFETCH(QString, path);
        QFETCH(bool, untrusted);
        QFETCH(bool, hasFrame);
        FixtureServer server(untrusted ? FixtureServer::Scheme::Https : FixtureServer::Scheme::Http);
        server.routeFile(QStringLiteral("/clip.mp4"), QStringLiteral("listkit/clip.mp4"), "video/mp4");
        const QUrl url = path.startsWith(u'/') ? server.url(path) : QUrl(path);
        QObject context;
        QList<QImage> answers;
        bool onMain = true;
        VideoThumbnailer::thumbnail(url, &context, [&](const QImage &image) {
            onMain = onMain && QThread::currentThread() == qApp->thread();
            answers << image;
        });
        QVERIFY(answers.isEmpty());
        QTRY_COMPARE(answers.size(), 1);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(answers.size(), 1);
        QVERIFY(onMain);
        QCOMPARE(!answers.first().isNull(), hasFrame);
        if (untrusted)
            QVERIFY(server.requests().isEmpty());
        if (!answers.first().isNull())
            QCOMPARE(answers.first().size(), QSize(64, 48));
    }

    // Waiting for the app to become quiet waits for a still in the making.
    void busyUntilTheStillIsMade()
    {
        FixtureServer server;
        server.routeFile(QStringLiteral("/clip.mp4"), QStringLiteral("listkit/clip.mp4"), "video/mp4");
        QObject context;
        bool answered = false;
        VideoThumbnailer::thumbnail(server.url(QStringLiteral("/clip.mp4")), &context,
                                    [&](const QImage &) { answered = true; });
        QVERIFY(!VideoThumbnailer::isIdle());
        QVERIFY(waitUntilQuiet());
        QVERIFY(answered);
        QVERIFY(VideoThumbnailer::isIdle());
    }

    // A video whose first bytes trickle in for longer than a still may take: the job gives up in
    // time, with no still, while the window goes on answering.
    void givesUpOnAVideoThatOpensTooSlowly()
    {
        FixtureServer server;
        FixtureServer::Reply trickle;
        trickle.contentType = "video/mp4";
        const QByteArray clip = FixtureServer::fixture(u"listkit/clip.mp4"_s);
        for (qsizetype offset = 0; offset < clip.size(); offset += 32)
            trickle.chunks << clip.mid(offset, 32);
        trickle.chunkPauseMs = 1000;
        server.route(u"/trickle.mp4"_s, trickle);
        LogCapture log;
        MainThreadWatch watch;
        QObject context;
        std::optional<QImage> answer;
        VideoThumbnailer::thumbnail(server.url(u"/trickle.mp4"_s), &context,
                                    [&](const QImage &image) { answer = image; });
        QTRY_VERIFY(answer);
        QVERIFY2(watch.keptAnswering(), qPrintable(watch.verdict()));
        QVERIFY(answer->isNull());
        QVERIFY(log.contains(u"The video gave no frame in time."_s));
    }

    void droppedWhenContextIsGone()
    {
        FixtureServer server;
        server.routeFile(QStringLiteral("/clip.mp4"), QStringLiteral("listkit/clip.mp4"), "video/mp4");
        int answers = 0;
        {
            QObject context;
            VideoThumbnailer::thumbnail(server.url(QStringLiteral("/clip.mp4")), &context,
                                        [&](const QImage &) { ++answers; });
        }
        QVERIFY(waitUntilQuiet());
        QCOMPARE(answers, 0);
    }
};

APP_TEST_MAIN(VideoThumbnailerTest)
#include "tst_videothumbnailer.moc"
