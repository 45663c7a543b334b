/*
 * Tests RemoteCommand's dispatch. Each owner QObject registers at most one target and the command
 * is routed to one owner. perform() runs only that owner's target and returns its Status, or
 * returns Failed when the command is disabled, routed to no one, or routed to an owner without a
 * target. Registering again replaces a target, a target goes away with its deleted owner or on
 * removeTarget, and a running target may replace itself. The center's commands are separate, and
 * enabledChanged fires only on a real change.
 */
#include "TestEnvironment.h"
#include "platform/av/RemoteCommandCenter.h"

#include <QApplication>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using platform::RemoteCommand;
using Status = RemoteCommand::Status;

class RemoteCommandCenterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandRunsTheRoutedOwnersTargetOnly_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("routedTo"); // -1: no one; 2: an owner without a target
        QTest::addColumn<Status>("expected");
        QTest::addColumn<QList<int>>("ran");
        QTest::newRow("disabled") << false << 0 << Status::Failed << QList<int>{};
        QTest::newRow("routed to no one") << true << -1 << Status::Failed << QList<int>{};
        QTest::newRow("routed to an owner without a target") << true << 2 << Status::Failed << QList<int>{};
        QTest::newRow("first owner: success") << true << 0 << Status::Success << QList<int>{0};
        QTest::newRow("second owner: failed") << true << 1 << Status::Failed << QList<int>{1};
    }
    void commandRunsTheRoutedOwnersTargetOnly()
    {
        QFETCH(bool, enabled);
        QFETCH(int, routedTo);
        QFETCH(Status, expected);
        QFETCH(QList<int>, ran);
        RemoteCommand command;
        command.setEnabled(enabled);
        // Three owners, but only the first two get targets, so routing to the third reaches an
        // owner without one.
        QObject owners[3];
        QList<int> runs;
        for (const int owner : {0, 1}) {
            // The owner index is captured by value so each target records its own number, while
            // runs is shared by reference.
            command.addTarget(&owners[owner], [&runs, owner]() {
                runs << owner;
                // The first owner's target succeeds and the second's fails, so the returned status
                // also tells which target ran.
                return owner == 0 ? Status::Success : Status::Failed;
            });
        }
        command.routeTo(routedTo < 0 ? nullptr : &owners[routedTo]);
        // The "disabled" row routes to the owner whose target would succeed, so Failed and an
        // empty run list show that disabling stops it before it runs.
        QCOMPARE(command.perform(), expected);
        QCOMPARE(runs, ran);
    }

    void registeringAgainReplacesTheOwnersTarget()
    {
        RemoteCommand command;
        command.setEnabled(true);
        QObject owner;
        command.routeTo(&owner);
        QStringList ran;
        command.addTarget(&owner, [&]() {
            ran << u"old"_s;
            return Status::Success;
        });
        command.addTarget(&owner, [&]() {
            ran << u"new"_s;
            return Status::Failed;
        });
        // Failed, and only "new" recorded, show that the first target was dropped rather than run
        // as well.
        QCOMPARE(command.perform(), Status::Failed);
        QCOMPARE(ran, QStringList{u"new"_s});
    }

    void targetGoesWithItsOwnerOrOnRemoval()
    {
        RemoteCommand command;
        command.setEnabled(true);
        auto gone = std::make_unique<QObject>();
        QObject removed;
        const auto succeed = []() { return Status::Success; };
        command.addTarget(gone.get(), succeed);
        command.addTarget(&removed, succeed);
        command.routeTo(gone.get());
        // The owner is deleted while the command is still routed to it; perform must then report
        // Failed and call nothing.
        gone.reset();
        QCOMPARE(command.perform(), Status::Failed);
        command.routeTo(&removed);
        // The route stays on this owner, but its target has been removed.
        command.removeTarget(&removed);
        QCOMPARE(command.perform(), Status::Failed);
    }

    void aTargetMayReplaceItselfWhileItRuns()
    {
        RemoteCommand command;
        command.setEnabled(true);
        QObject owner;
        command.routeTo(&owner);
        const QString word = u"first"_s; // captured by value: gone with the target it replaced
        QString said;
        command.addTarget(&owner, [&, word]() {
            // The target replaces itself first and only afterwards reads its captured word; the
            // expected "first" shows that the running closure stays usable until it returns.
            command.addTarget(&owner, []() { return Status::Failed; });
            said = word;
            return Status::Success;
        });
        QCOMPARE(command.perform(), Status::Success);
        QCOMPARE(said, u"first"_s);
        // The next perform runs the replacement.
        QCOMPARE(command.perform(), Status::Failed);
    }

    void enablingIsAnnouncedOnce()
    {
        platform::RemoteCommandCenter center;
        QSignalSpy changed(&center.pauseCommand(), &RemoteCommand::enabledChanged);
        center.pauseCommand().setEnabled(true);
        // Setting the same value again does not emit.
        center.pauseCommand().setEnabled(true);
        QCOMPARE(changed.size(), 1);
        // Enabling pause leaves play at its default of disabled.
        QVERIFY(!center.playCommand().isEnabled());
    }
};

APP_TEST_MAIN(RemoteCommandCenterTest)
#include "tst_remotecommandcenter.moc"
