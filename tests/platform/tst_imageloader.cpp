/*
 * Tests ImageLoader against a local fixture server that serves two colored PNGs, an undecodable
 * body and a redirect. Each test either has the loader fill an ImageView, optionally with a
 * placeholder, or has it call a completion tied to a context object. It then reads the view's
 * corner pixel and the targets the server logged. init runs before every test and clears the
 * loader's memory cache and the server's log, so each test starts with no image in memory and a
 * request count of zero.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"

#include <QApplication>

using namespace platform;

namespace {

// Gives an invalid QColor for an empty view, so comparing it with a real color fails instead of
// reading a pixel that isn't there. Each fixture is built from one color, so one pixel is enough
// to tell which image is shown.
QColor colorOf(const ImageView &view)
{
    return view.image().isNull() ? QColor() : view.image().pixelColor(0, 0);
}

} // namespace

class ImageLoaderTest : public QObject
{
    Q_OBJECT

private:
    FixtureServer server;
    LogCapture log;

private Q_SLOTS:
    void init()
    {
        // Without this, an image loaded by an earlier test would be shown at once from memory and
        // hide whether the network path works.
        ImageLoader::clearMemoryCache();
        server.route(QStringLiteral("/red.png"), pngBytes(Qt::red), 200, "image/png");
        server.route(QStringLiteral("/blue.png"), pngBytes(Qt::blue), 200, "image/png");
        // The body is declared as image/png but can't be decoded, so a success can't come from the
        // content type alone.
        server.route(QStringLiteral("/broken.png"), "not an image", 200, "image/png");
        FixtureServer::Reply moved;
        moved.status = 302;
        // The Location value is an absolute address on the same server, so following it fetches
        // /blue.png. That is why the redirect row expects blue.
        moved.headers = {{"Location", server.base().toUtf8() + "/blue.png"}};
        server.route(QStringLiteral("/moved"), moved);
        // Routing sends nothing, but clearing here means requests() and targets() only hold what
        // the test itself caused.
        server.clearLog();
    }

    void namesTheAppToTheServer()
    {
        QObject context;
        bool answered = false;
        ImageLoader::load(server.url(QStringLiteral("/red.png?agent=1")), &context,
                          [&](const QImage &) { answered = true; });
        QTRY_VERIFY(answered);
        // Tile servers ask every client to name itself.
        QCOMPARE(server.requests().first().header("User-Agent"), QCoreApplication::applicationName().toUtf8());
    }

    void loadsIntoViewAfterPlaceholder_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("image") << QStringLiteral("/red.png?v=1") << QColor(Qt::red);
        QTest::newRow("redirect") << QStringLiteral("/moved") << QColor(Qt::blue);
        QTest::newRow("not an image keeps placeholder") << QStringLiteral("/broken.png") << QColor(Qt::green);
        QTest::newRow("missing keeps placeholder") << QStringLiteral("/none.png") << QColor(Qt::green);
    }
    void loadsIntoViewAfterPlaceholder()
    {
        QFETCH(QString, address);
        QFETCH(QColor, shown);
        ImageView view;
        QImage placeholder(2, 2, QImage::Format_RGB32);
        placeholder.fill(Qt::green);
        // The placeholder must appear before any reply comes. A load that fails (the broken and
        // missing rows) leaves it in place.
        ImageLoader::setImage(&view, server.url(address), {placeholder, 0.2});
        QCOMPARE(colorOf(view), QColor(Qt::green));
        QTRY_COMPARE(colorOf(view), shown);
        // The view is checked again after the network goes quiet, so a late or second reply can't
        // change what was shown.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(colorOf(view), shown);
    }

    void fetchesOnlyWebAddresses()
    {
        ImageView view;
        view.setImage(QImage(1, 1, QImage::Format_RGB32));
        for (const QUrl &url : {QUrl(QStringLiteral("file:///etc/hostname")), QUrl()}) {
            // A non-web address, or an empty one, clears the view's earlier image straight away
            // instead of leaving it in place.
            ImageLoader::setImage(&view, url);
            QVERIFY(view.image().isNull());
        }
        bool answered = false;
        QObject context;
        // A qrc address isn't fetched either: the completion still runs, but with a null image.
        ImageLoader::load(QUrl(QStringLiteral("qrc:/strings/en.json")), &context,
                          [&](const QImage &image) { answered = image.isNull(); });
        QTRY_VERIFY(answered);
        QVERIFY(server.targets().isEmpty());
    }

    void newerLoadReplacesEarlier()
    {
        ImageView view;
        // Holding red makes the earlier load answer last. If the view still ends blue after the
        // release, the earlier load was dropped and not merely overtaken.
        server.hold(QStringLiteral("/red.png"));
        ImageLoader::setImage(&view, server.url(QStringLiteral("/red.png")));
        ImageLoader::setImage(&view, server.url(QStringLiteral("/blue.png")));
        QTRY_COMPARE(colorOf(view), QColor(Qt::blue));
        server.release(QStringLiteral("/red.png"));
        QVERIFY(waitUntilQuiet());
        QCOMPARE(colorOf(view), QColor(Qt::blue));
    }

    void cachesInMemoryThenOnDisk()
    {
        // The query gives this test an address no other test loads, so the single target expected
        // at the end is the only request.
        const QUrl url = server.url(QStringLiteral("/red.png?cache=1"));
        ImageView first;
        ImageLoader::setImage(&first, url);
        QTRY_COMPARE(colorOf(first), QColor(Qt::red));

        ImageView second;
        ImageLoader::setImage(&second, url);
        QCOMPARE(colorOf(second), QColor(Qt::red)); // at once, from memory

        // Only the memory cache is cleared, so the third view starts empty and is filled later
        // from disk. The server still sees one request in total.
        ImageLoader::clearMemoryCache();
        ImageView third;
        ImageLoader::setImage(&third, url);
        QVERIFY(third.image().isNull());
        QTRY_COMPARE(colorOf(third), QColor(Qt::red));
        QCOMPARE(server.targets(), QStringList{QStringLiteral("/red.png?cache=1")});
    }

    void oneTransferServesEveryoneWaiting()
    {
        const QString target = QStringLiteral("/red.png?shared=1");
        ImageView first;
        ImageView second;
        ImageView cancelled;
        // The cancelled view sits between the other two, so cancelling it must not cut off the one
        // transfer the views share.
        for (ImageView *view : {&first, &cancelled, &second})
            ImageLoader::setImage(view, server.url(target));
        ImageLoader::cancel(&cancelled);
        QTRY_COMPARE(colorOf(first), QColor(Qt::red));
        QTRY_COMPARE(colorOf(second), QColor(Qt::red));
        QVERIFY(cancelled.image().isNull());
        QCOMPARE(server.targets(), QStringList{target});
    }

    void completionDroppedWithContext()
    {
        int answers = 0;
        {
            QObject context;
            ImageLoader::load(server.url(QStringLiteral("/red.png?gone=1")), &context,
                              [&](const QImage &) { ++answers; });
        }
        QVERIFY(waitUntilQuiet());
        QCOMPARE(answers, 0);
    }
};

APP_TEST_MAIN(ImageLoaderTest)
#include "tst_imageloader.moc"
