#include "OwnChild.h"
#include "ProcessUsage.h"
#include "StuckPlayers.h"
#include "TestEnvironment.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// What a player holds while it opens: its thread, the relay's thread and the relay's request upstream.
int heldThreads()
{
    return ProcessUsage::threadsNamed(u"MediaPlayer"_s) + ProcessUsage::threadsNamed(u"MediaRelay"_s);
}

StuckPlayers *childPlayers = nullptr;

// Once the child's application has gone, waits for what its players held to go (up to the
// test-wide limit), then says what is still held.
void reportWhatIsHeld()
{
    const QDeadlineTimer deadline(TestWait::limit);
    while ((heldThreads() > 0 || childPlayers->openConnections() > 0) && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::printf("held at exit: %d threads, %d connections\n", heldThreads(), childPlayers->openConnections());
    std::fflush(stdout);
    delete std::exchange(childPlayers, nullptr);
}

} // namespace

class PlayerEndingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A player closed while its server holds the answer lets go of all it held: the relay's request
    // upstream and its own thread, with nothing else to end them.
    void aClosedPlayerLetsGoOfItsOpen()
    {
        auto owner = std::make_unique<QObject>();
        const StuckPlayers player(1, owner.get());
        QVERIFY(player.waitUntilStuck());
        QCOMPARE(ProcessUsage::threadsNamed(u"MediaPlayer"_s), 1);
        owner.reset();
        QTRY_COMPARE(player.openConnections(), 0);
        QTRY_COMPARE(ProcessUsage::threadsNamed(u"MediaPlayer"_s), 0);
    }

    // The app exits promptly while players are still opening, whether their window went before or
    // they belong to the application itself, and leaves nothing held: no thread of theirs or of the
    // relay, no request upstream.
    void exitLeavesNothingHeld_data()
    {
        QTest::addColumn<bool>("ownedByWindow");
        QTest::newRow("players of a closed window") << true;
        QTest::newRow("players of the application") << false;
    }
    void exitLeavesNothingHeld()
    {
        QFETCH(bool, ownedByWindow);
        if (OwnChild::isChild()) {
            QWidget window;
            window.show();
            childPlayers = new StuckPlayers(20, ownedByWindow ? static_cast<QObject *>(&window) : qApp);
            std::atexit(reportWhatIsHeld);
            QVERIFY(childPlayers->waitUntilStuck());
            return;
        }
        QProcess child;
        OwnChild::start(child, {QString::fromLatin1(QTest::currentTestFunction()) + u':' + QTest::currentDataTag()});
        QVERIFY(child.waitForFinished(TestWait::limitMs * 2));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("held at exit: 0 threads, 0 connections\n"), output.constData());
    }
};

APP_TEST_MAIN(PlayerEndingTest)
#include "tst_playerending.moc"
