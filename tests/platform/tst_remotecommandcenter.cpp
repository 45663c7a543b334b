#include "TestEnvironment.h"
#include "platform/av/RemoteCommandCenter.h"

#include <QApplication>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using platform::RemoteCommand;
using Status = RemoteCommand::Status;

Q_DECLARE_METATYPE(QList<Status>)

class RemoteCommandCenterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandRunsEveryTargetAndSucceedsWhenAnyDoes_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<Status>>("answers");
        QTest::addColumn<Status>("expected");
        QTest::addColumn<int>("runs");
        QTest::newRow("disabled") << false << QList<Status>{Status::Success} << Status::Failed << 0;
        QTest::newRow("no targets") << true << QList<Status>{} << Status::Failed << 0;
        QTest::newRow("success") << true << QList<Status>{Status::Success} << Status::Success << 1;
        QTest::newRow("failed") << true << QList<Status>{Status::Failed} << Status::Failed << 1;
        QTest::newRow("failed, then success") << true << QList<Status>{Status::Failed, Status::Success}
                                              << Status::Success << 2;
        QTest::newRow("success, then failed") << true << QList<Status>{Status::Success, Status::Failed}
                                              << Status::Success << 2;
        QTest::newRow("both failed") << true << QList<Status>{Status::Failed, Status::Failed} << Status::Failed << 2;
    }
    void commandRunsEveryTargetAndSucceedsWhenAnyDoes()
    {
        QFETCH(bool, enabled);
        QFETCH(QList<Status>, answers);
        QFETCH(Status, expected);
        QFETCH(int, runs);
        RemoteCommand command;
        command.setEnabled(enabled);
        std::vector<std::unique_ptr<QObject>> owners;
        int ran = 0;
        for (const Status answer : answers) {
            owners.push_back(std::make_unique<QObject>());
            command.addTarget(owners.back().get(), [&ran, answer]() {
                ++ran;
                return answer;
            });
        }
        QCOMPARE(command.perform(), expected);
        QCOMPARE(ran, runs);
    }

    void registeringAgainReplacesTheOwnersTarget()
    {
        RemoteCommand command;
        command.setEnabled(true);
        QObject owner;
        QStringList ran;
        command.addTarget(&owner, [&]() {
            ran << u"old"_s;
            return Status::Success;
        });
        command.addTarget(&owner, [&]() {
            ran << u"new"_s;
            return Status::Failed;
        });
        QCOMPARE(command.perform(), Status::Failed);
        QCOMPARE(ran, QStringList{u"new"_s});
    }

    void targetGoesWithItsOwnerOrOnRemoval()
    {
        RemoteCommand command;
        command.setEnabled(true);
        auto gone = std::make_unique<QObject>();
        QObject removed;
        QObject kept;
        int ran = 0;
        const auto count = [&]() {
            ++ran;
            return Status::Success;
        };
        command.addTarget(gone.get(), count);
        command.addTarget(&removed, count);
        command.addTarget(&kept, count);
        gone.reset();
        command.removeTarget(&removed);
        QCOMPARE(command.perform(), Status::Success);
        QCOMPARE(ran, 1);
    }

    void aTargetMayDeleteAnotherOwnerWhileTheyRun()
    {
        RemoteCommand command;
        command.setEnabled(true);
        QObject first;
        auto second = std::make_unique<QObject>();
        command.addTarget(&first, [&]() {
            second.reset();
            return Status::Failed;
        });
        command.addTarget(second.get(), []() { return Status::Success; });
        QCOMPARE(command.perform(), Status::Failed);
    }

    void enablingIsAnnouncedOnce()
    {
        platform::RemoteCommandCenter center;
        QSignalSpy changed(&center.pauseCommand(), &RemoteCommand::enabledChanged);
        center.pauseCommand().setEnabled(true);
        center.pauseCommand().setEnabled(true);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!center.playCommand().isEnabled());
    }
};

APP_TEST_MAIN(RemoteCommandCenterTest)
#include "tst_remotecommandcenter.moc"
