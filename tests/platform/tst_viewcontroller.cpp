/*
 * Tests ViewController's view loading and appearance callbacks, containment, presentation,
 * teardown and storyboard segues, each with a small subclass that records what the framework does
 * to it. DyingContainer and ParentWatcher share a flag through pointers: the container sets it
 * when its destructor starts, and the child notes whether it is told to disappear after that.
 * RecordingSegue and SegueSource together show which segues were prepared and performed, in a list
 * that lives for the whole run.
 */
#include "TestEnvironment.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

#include <QApplication>

using namespace platform;

namespace {

// Records each loading and appearance callback by name, in call order.
class RecordingScreen : public ViewController
{
    Q_OBJECT

public:
    QStringList events;

protected:
    void viewDidLoad() override { events << QStringLiteral("load"); }
    void viewWillAppear(bool) override { events << QStringLiteral("willAppear"); }
    void viewDidAppear(bool) override { events << QStringLiteral("didAppear"); }
    void viewWillDisappear(bool) override { events << QStringLiteral("willDisappear"); }
    void viewDidDisappear(bool) override { events << QStringLiteral("didDisappear"); }
};

// A container that marks when its teardown has begun.
class DyingContainer : public ViewController
{
    Q_OBJECT

public:
    bool *dying = nullptr;
    // Writes through dying from the destructor body, which runs before the ViewController base
    // destructor tears anything down; dying must be set first.
    ~DyingContainer() override { *dying = true; }
};

class ParentWatcher : public ViewController
{
    Q_OBJECT

public:
    const bool *parentDying = nullptr;
    bool *sawDyingParent = nullptr;

protected:
    void viewWillDisappear(bool) override
    {
        // Both pointers are read without a null check, so they must be set before the view can
        // disappear.
        if (*parentDying)
            *sawDyingParent = true;
    }
};

class RecordingSegue : public Segue
{
public:
    using Segue::Segue;
    // Shared by every instance and never cleared, so it holds each segue performed during the
    // whole run.
    static inline QStringList performed;
    void perform() override
    {
        performed << identifier();
        // Deletes the destination after recording, so the instantiated screen does not outlive the
        // segue.
        delete destination();
    }
};

class SegueSource : public ViewController
{
    Q_OBJECT

public:
    bool allow = true;
    QString prepared;
    bool shouldPerformSegue(const QString &, const QVariant &) override { return allow; }
    void prepareForSegue(Segue &segue, const QVariant &sender) override
    {
        // Keeps "identifier:sender" so the test can see that both reached the preparation.
        prepared = segue.identifier() + u':' + sender.toString();
    }
};

} // namespace

class ViewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewLoadsOnceAndFollowsVisibility()
    {
        RecordingScreen screen;
        QVERIFY(!screen.isViewLoaded());
        QWidget *view = screen.view();
        // A second call returns the same widget and does not load again.
        QCOMPARE(screen.view(), view);
        QCOMPARE(screen.events, QStringList{QStringLiteral("load")});
        view->show();
        view->hide();
        QCOMPARE(screen.events,
                 (QStringList{QStringLiteral("load"), QStringLiteral("willAppear"), QStringLiteral("didAppear"),
                              QStringLiteral("willDisappear"), QStringLiteral("didDisappear")}));
    }

    void containmentFindsEnclosingScreens()
    {
        ViewController root;
        auto *navigation = new NavigationController(new RecordingScreen);
        root.addChildViewController(navigation);
        ViewController *top = navigation->topViewController();
        QCOMPARE(top->navigationController(), navigation);
        // The navigation controller does not report itself; only screens it contains do.
        QCOMPARE(navigation->navigationController(), nullptr);
        QCOMPARE(root.childViewControllers(), QList<ViewController *>{navigation});
        navigation->removeFromParentViewController();
        QVERIFY(root.childViewControllers().isEmpty());
        // After removal root no longer lists it as a child, so the test deletes it itself.
        delete navigation;
    }

    void presentAndDismissCompleteOnce()
    {
        ViewController root;
        root.view()->resize(390, 844);
        root.view()->show();
        QPointer<ViewController> modal = new RecordingScreen;
        int presented = 0;
        int dismissed = 0;
        root.present(modal, true, [&] { ++presented; });
        QCOMPARE(root.presentedViewController(), modal.data());
        QCOMPARE(modal->presentingViewController(), &root);
        // The presented view is laid over the presenter's whole rectangle.
        QCOMPARE(modal->view()->geometry(), root.view()->rect());
        modal->dismiss(true, [&] { ++dismissed; });
        // Both completions have run, once each, by the time dismiss returns.
        QCOMPARE(presented, 1);
        QCOMPARE(dismissed, 1);
        QVERIFY(!root.presentedViewController());
        // The dismissed screen is destroyed by the framework; QTRY_VERIFY keeps processing events
        // until the QPointer clears.
        QTRY_VERIFY(!modal);
    }

    void presentedViewGoesWithItsPresenter()
    {
        QWidget window;
        auto *presenter = new ViewController;
        presenter->view()->setParent(&window);
        window.show();
        auto *modal = new ViewController;
        presenter->present(modal, false);
        QPointer<QWidget> overlay = modal->view();
        // The overlay goes into the presenter's top-level window, not into the presenter's own
        // view.
        QCOMPARE(overlay->parentWidget(), &window);
        delete presenter; // e.g. the drawer replaced the front screen under an open alert
        // Although the overlay is not a child of the presenter's view, deleting the presenter
        // removes it.
        QVERIFY(!overlay);
    }

    void childrenGoBeforeTheirContainer()
    {
        bool dying = false;
        bool sawDyingParent = false;
        auto *container = new DyingContainer;
        container->dying = &dying;
        QPointer<ParentWatcher> child = new ParentWatcher;
        child->parentDying = &dying;
        child->sawDyingParent = &sawDyingParent;
        container->addChildViewController(child);
        child->view()->setParent(container->view());
        container->view()->show();
        QVERIFY(child->isVisible());
        // The child is deleted with its container; if its viewWillDisappear ran, it ran before the
        // container's destructor body.
        delete container;
        QVERIFY(!child);
        QVERIFY(!sawDyingParent);
    }

    void seguesAskPrepareAndPerform()
    {
        Storyboard::main().registerScreen(QStringLiteral("Plain"), [] { return new ViewController; });
        Storyboard::main().registerSegue(QStringLiteral("showPlain"), QStringLiteral("Plain"),
                                         Storyboard::kind<RecordingSegue>());
        SegueSource source;
        source.performSegue(QStringLiteral("showPlain"), QStringLiteral("row 1"));
        QCOMPARE(source.prepared, QStringLiteral("showPlain:row 1"));
        source.allow = false;
        // Neither call performs anything: one is refused by shouldPerformSegue and the other names
        // no registered segue.
        source.performSegue(QStringLiteral("showPlain"));
        source.performSegue(QStringLiteral("unknown"));
        QCOMPARE(RecordingSegue::performed, QStringList{QStringLiteral("showPlain")});
        QVERIFY(!Storyboard::main().instantiate(QStringLiteral("Nothing")));
    }
};

APP_TEST_MAIN(ViewControllerTest)
#include "tst_viewcontroller.moc"
