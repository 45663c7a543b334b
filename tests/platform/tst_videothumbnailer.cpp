#include "FixtureServer.h"
#include "IdleLimitOff.h"
#include "LogCapture.h"
#include "MainThreadWatch.h"
#include "ProcessUsage.h"
#include "SilentServer.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/av/PlayerThreads.h"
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

    // A job whose context goes is dropped at once, whatever it was doing: it answers nothing and
    // lets go of its player's thread and of its fetch.
    void droppedWhenContextIsGone_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::newRow("before its player began") << false;
        QTest::newRow("while its server holds the video") << true;
    }
    void droppedWhenContextIsGone()
    {
        QFETCH(bool, opening);
        const IdleLimitOff onlyTheJobEndsItsFetch;
        SilentServer server;
        int answers = 0;
        {
            QObject context;
            VideoThumbnailer::thumbnail(server.url(u"/held.mp4"_s), &context, [&](const QImage &) { ++answers; });
            if (opening)
                QTRY_COMPARE(server.requests(), 1);
        }
        // A thread that has only just started is not yet known by its name: it must end first.
        QTRY_COMPARE(PlayerThreads::unfinished(), 0);
        QTRY_COMPARE(ProcessUsage::threadsNamed(u"MediaPlayer"_s), 0);
        QTRY_COMPARE(server.openConnections(), 0);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(answers, 0);
    }

    // Jobs whose context goes as the program ends, or with the application, leave their end to the
    // program's: under the sanitizers, nothing of them may be left. Last, so that nothing follows.
    void droppedAsTheProgramEnds_data()
    {
        QTest::addColumn<bool>("contextOfTheApplication");
        QTest::newRow("context gone as the test returns") << false;
        QTest::newRow("context gone with the application") << true;
    }
    void droppedAsTheProgramEnds()
    {
        QFETCH(bool, contextOfTheApplication);
        static FixtureServer server;
        server.routeFile(u"/clip.mp4"_s, u"listkit/clip.mp4"_s, "video/mp4");
        QObject context;
        VideoThumbnailer::thumbnail(server.url(u"/clip.mp4"_s), contextOfTheApplication ? qApp : &context,
                                    [](const QImage &) {});
    }
};

APP_TEST_MAIN(VideoThumbnailerTest)
#include "tst_videothumbnailer.moc"
