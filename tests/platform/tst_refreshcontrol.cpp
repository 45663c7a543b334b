/*
 * Drives a RefreshControl attached to a scrollable QListWidget with mouse drags on the viewport
 * and checks when a pull starts a refresh. Only a downward drag past pullThreshold, starting with
 * the list at its top and the control enabled, emits valueChanged once and shows the control.
 * While a refresh runs, further pulls are ignored until endRefreshing hides the control.
 * beginRefreshing shows the control from code without emitting.
 */
#include "TestEnvironment.h"
#include "platform/ui/RefreshControl.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>

using namespace platform;

namespace {

// A list long enough to scroll, shown so that its scroll range exists.
struct PullableList
{
    QListWidget list;
    // Parented to the list, so it is destroyed with it.
    RefreshControl *refresh;

    PullableList()
    {
        // One hundred rows give the scroll bar a range, which the "not at the top" row needs.
        for (int i = 0; i < 100; ++i)
            list.addItem(QStringLiteral("row %1").arg(i));
        list.resize(240, 320);
        refresh = new RefreshControl(&list);
        list.show();
        // Drags are only meaningful once the window is exposed and the list has laid out its
        // scroll range.
        QVERIFY(QTest::qWaitForWindowExposed(&list, TestWait::limitMs));
    }

    void drag(int distance)
    {
        QWidget *viewport = list.viewport();
        // Two moves, halfway and then the full distance, give the control an intermediate position
        // before the release.
        const QPoint start(60, 20);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, start + QPoint(0, distance / 2));
        QTest::mouseMove(viewport, start + QPoint(0, distance));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, distance));
    }
};

} // namespace

class RefreshControlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pullStartsRefreshing_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("scrolledDown");
        QTest::addColumn<bool>("refreshes");
        // The rows sit 10 pixels either side of the threshold, so the comparison against
        // pullThreshold decides them.
        QTest::newRow("past the threshold") << RefreshControl::pullThreshold + 10 << true << false << true;
        QTest::newRow("short of the threshold") << RefreshControl::pullThreshold - 10 << true << false << false;
        // A negative distance drags upward, away from a pull.
        QTest::newRow("upwards") << -120 << true << false << false;
        QTest::newRow("disabled") << RefreshControl::pullThreshold + 10 << false << false << false;
        QTest::newRow("not at the top") << RefreshControl::pullThreshold + 10 << true << true << false;
    }

    void pullStartsRefreshing()
    {
        QFETCH(int, distance);
        QFETCH(bool, enabled);
        QFETCH(bool, scrolledDown);
        QFETCH(bool, refreshes);
        PullableList pullable;
        pullable.refresh->setEnabled(enabled);
        if (scrolledDown)
            pullable.list.verticalScrollBar()->setValue(pullable.list.verticalScrollBar()->maximum());
        QSignalSpy changed(pullable.refresh, &RefreshControl::valueChanged);

        pullable.drag(distance);

        QCOMPARE(changed.count(), refreshes ? 1 : 0);
        QCOMPARE(pullable.refresh->isRefreshing(), refreshes);
        QCOMPARE(pullable.refresh->isVisible(), refreshes);
        // After every release the pull distance is back to zero, whether or not a refresh began.
        QCOMPARE(pullable.refresh->pullDistance(), 0);
    }

    void secondPullWhileRefreshingIsIgnoredUntilEnded()
    {
        PullableList pullable;
        QSignalSpy changed(pullable.refresh, &RefreshControl::valueChanged);
        // Twice the threshold is well past it; the second drag comes while the first refresh is
        // still running.
        pullable.drag(RefreshControl::pullThreshold * 2);
        pullable.drag(RefreshControl::pullThreshold * 2);
        QCOMPARE(changed.count(), 1);

        // Ending the refresh is what allows the third drag to count again.
        pullable.refresh->endRefreshing();
        QVERIFY(!pullable.refresh->isRefreshing());
        QVERIFY(!pullable.refresh->isVisible());
        pullable.drag(RefreshControl::pullThreshold * 2);
        QCOMPARE(changed.count(), 2);
    }

    void beginRefreshingShowsWithoutAskingToReload()
    {
        PullableList pullable;
        QSignalSpy changed(pullable.refresh, &RefreshControl::valueChanged);
        pullable.refresh->beginRefreshing();
        QVERIFY(pullable.refresh->isRefreshing());
        QVERIFY(pullable.refresh->isVisible());
        // When shown, the control spans the viewport's full width.
        QCOMPARE(pullable.refresh->width(), pullable.list.viewport()->width());
        QCOMPARE(changed.count(), 0);
    }
};

APP_TEST_MAIN(RefreshControlTest)
#include "tst_refreshcontrol.moc"
