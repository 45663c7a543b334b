/*
 * Tests that a hideable collection list drives a scrolling navigation bar when its navigation
 * controller provides one, and keeps working with a plain controller. RecordingNavigation is both
 * a NavigationController and a ScrollingNavigationBar, and it writes each bar call as a string.
 * NumberList is a 100-item list of plain cells. The first test scrolls the list, jumps back to the
 * top and hides it, then compares the recorded calls in order. The second test repeats the same
 * steps with a plain controller, which has no bar to drive.
 */
#include "TestEnvironment.h"
#include "listkit/list/HideableCollectionViewController.h"
#include "listkit/list/ScrollingNavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <QAbstractScrollArea>
#include <QApplication>

using namespace platform;

namespace {

// Because it is both, the list under test finds the bar interface on the same object that is its
// navigation controller.
class RecordingNavigation : public NavigationController, public ScrollingNavigationBar
{
    Q_OBJECT

public:
    using NavigationController::NavigationController;
    QStringList calls;
    QAbstractScrollArea *followed = nullptr;

    void followScrollView(QAbstractScrollArea *area, const FollowOptions &options) override
    {
        followed = area;
        // The booleans print as 1 or 0, and a speed factor of 1.0 prints as "1".
        calls << QStringLiteral("follow delay=%1 speed=%2 down=%3")
                     .arg(options.delay)
                     .arg(options.speedFactor)
                     .arg(options.collapsesOnScrollDown);
    }
    void showNavigationBar(bool animated, double duration) override
    {
        calls << QStringLiteral("show animated=%1 duration=%2").arg(animated).arg(duration);
    }
    void stopFollowingScrollView() override { calls << QStringLiteral("stop"); }
};

class NumberList : public HideableCollectionViewController
{
    Q_OBJECT

public:
    // Every section reports the same fixed count of 100.
    int numberOfItemsInSection(CollectionView *, int) override { return 100; }
    CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &indexPath) override
    {
        // The "Cell" identifier is the one registered in viewDidLoad.
        return view->dequeueReusableCell(QStringLiteral("Cell"), indexPath);
    }

protected:
    void viewDidLoad() override
    {
        // The base setup runs first, and the cell factory is registered afterwards under the
        // identifier that cellForItemAt dequeues.
        HideableCollectionViewController::viewDidLoad();
        collectionView()->registerCell(QStringLiteral("Cell"), [] { return new CollectionViewCell; });
    }
};

} // namespace

class HideableCollectionViewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barFollowsListAndComesBack()
    {
        auto *list = new NumberList;
        RecordingNavigation navigation(list);
        QWidget *view = list->view();
        // Following has already started when the navigation controller is built and the view
        // loaded, before anything is shown.
        QCOMPARE(navigation.followed, list->collectionView());
        view->resize(320, 480);
        view->show();
        list->collectionView()->setContentOffset({0, 600});
        // A scroll-to-top request reports success and resets the offset from 600 to 0.
        QVERIFY(list->collectionView()->scrollToTopFromStatusBar());
        QCOMPARE(list->collectionView()->contentOffset(), QPoint(0, 0));
        view->hide();
        const QString show = QStringLiteral("show animated=1 duration=0.1");
        // The expected calls are: follow with a 50 delay, speed 1 and collapse on scroll down; two
        // animated shows lasting 0.1; then stop once the view is hidden.
        QCOMPARE(navigation.calls,
                 (QStringList{QStringLiteral("follow delay=50 speed=1 down=1"), show, show, QStringLiteral("stop")}));
    }

    // With no ScrollingNavigationBar on the controller, scrolling and scroll-to-top still work,
    // and nothing about the bar needs to happen.
    void plainNavigationKeepsBarFixed()
    {
        auto *list = new NumberList;
        NavigationController navigation(list);
        QWidget *view = list->view();
        view->resize(320, 480);
        view->show();
        list->collectionView()->setContentOffset({0, 600});
        QVERIFY(list->collectionView()->scrollToTopFromStatusBar());
        QCOMPARE(list->collectionView()->contentOffset(), QPoint(0, 0));
        view->hide();
    }
};

APP_TEST_MAIN(HideableCollectionViewControllerTest)
#include "tst_hideablecollectionviewcontroller.moc"
