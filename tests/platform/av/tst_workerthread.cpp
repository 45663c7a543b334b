#include "TestEnvironment.h"
#include "platform/av/WorkerThread.h"

#include <QThread>
#include <atomic>
#include <memory>
#include <semaphore>

using namespace Qt::StringLiterals;
using platform::WorkerThread;

namespace {

// An object that says on which thread it was deleted.
class Witness : public QObject
{
public:
    explicit Witness(std::atomic<QThread *> &deletedOn)
        : m_deletedOn(deletedOn)
    {
    }
    ~Witness() override { m_deletedOn = QThread::currentThread(); }

private:
    std::atomic<QThread *> &m_deletedOn;
};

} // namespace

class WorkerThreadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A thread asked to end in a call, one of the work posted to it or another event of its own, runs
    // nothing more of what was posted and frees it, deletes what it owns on itself, frees what Qt had
    // queued for those, and frees at once what is posted after.
    void endingLeavesNothing_data()
    {
        QTest::addColumn<bool>("inPostedWork");
        QTest::newRow("in posted work") << true;
        QTest::newRow("in another event") << false;
    }
    void endingLeavesNothing()
    {
        QFETCH(bool, inPostedWork);
        WorkerThread thread(u"Worker"_s);
        std::atomic<QThread *> deletedOn = nullptr;
        auto *owned = thread.adopt(new Witness(deletedOn));
        std::binary_semaphore inCall(0);
        std::binary_semaphore callMayReturn(0);
        std::atomic<QThread *> ranOn = nullptr;
        // The thread is held in that call until it has been asked to end: nothing posted meanwhile can
        // have begun.
        const auto call = [&] {
            ranOn = QThread::currentThread();
            inCall.release();
            callMayReturn.acquire();
        };
        if (inPostedWork)
            thread.post(call);
        else
            QMetaObject::invokeMethod(owned, call, Qt::QueuedConnection);
        inCall.acquire();
        auto posted = std::make_shared<int>();
        const std::weak_ptr<int> postedLeft = posted;
        std::atomic<bool> ranAfter = false;
        thread.post([posted, &ranAfter] { ranAfter = true; });
        auto queued = std::make_shared<int>();
        const std::weak_ptr<int> queuedLeft = queued;
        QMetaObject::invokeMethod(
            owned, [queued, &ranAfter] { ranAfter = true; }, Qt::QueuedConnection);
        posted.reset();
        queued.reset();

        thread.end();
        QVERIFY(postedLeft.expired());
        auto late = std::make_shared<int>();
        const std::weak_ptr<int> lateLeft = late;
        thread.post([late = std::move(late), &ranAfter] { ranAfter = true; });
        QVERIFY(lateLeft.expired());
        callMayReturn.release();

        QVERIFY(thread.wait(QDeadlineTimer(TestWait::limit)));
        QVERIFY(!ranAfter);
        QVERIFY(queuedLeft.expired());
        QVERIFY(deletedOn.load() != nullptr);
        QCOMPARE(deletedOn.load(), ranOn.load());
    }

    // What is posted runs on the thread, in the order posted; what it owns goes last taken first.
    void runsInOrderAndDeletesInReverse()
    {
        QStringList done;
        std::mutex mutex;
        const auto note = [&](const QString &what) {
            const std::lock_guard lock(mutex);
            done << what;
        };
        {
            WorkerThread thread(u"Worker"_s);
            struct Noted : QObject
            {
                std::function<void()> onDelete;
                ~Noted() override { onDelete(); }
            };
            for (const QString &name : {u"first"_s, u"second"_s})
                thread.adopt(new Noted)->onDelete = [&, name] { note(name + u" deleted"_s); };
            std::binary_semaphore ran(0);
            for (int n = 1; n <= 3; ++n) {
                thread.post([&, n] {
                    note(u"call %1"_s.arg(n));
                    if (n == 3)
                        ran.release();
                });
            }
            ran.acquire();
        }
        QCOMPARE(done, (QStringList{u"call 1"_s, u"call 2"_s, u"call 3"_s, u"second deleted"_s, u"first deleted"_s}));
    }
};

APP_TEST_MAIN(WorkerThreadTest)
#include "tst_workerthread.moc"
