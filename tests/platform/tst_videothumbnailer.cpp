#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "platform/av/VideoThumbnailer.h"

#include <QApplication>
#include <QThread>

using namespace platform;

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
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 20000);
        QTest::qWait(50);
        QCOMPARE(answers.size(), 1);
        QVERIFY(onMain);
        QCOMPARE(!answers.first().isNull(), hasFrame);
        if (untrusted)
            QVERIFY(server.requests().isEmpty());
        if (!answers.first().isNull())
            QCOMPARE(answers.first().size(), QSize(64, 48));
    }

    void droppedWhenContextIsGone()
    {
        FixtureServer server;
        server.routeFile(QStringLiteral("/clip.mp4"), QStringLiteral("listkit/clip.mp4"), "video/mp4");
        int answers = 0;
        {
            QObject context;
            VideoThumbnailer::thumbnail(server.url(QStringLiteral("/clip.mp4")), &context, [&](const QImage &) { ++answers; });
        }
        QTest::qWait(300);
        QCOMPARE(answers, 0);
    }
};

APP_TEST_MAIN(VideoThumbnailerTest)
#include "tst_videothumbnailer.moc"
