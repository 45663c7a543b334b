/*
 * Tests navigation stacks, their bar, tab bars and alerts by driving them the way a user or the
 * app would, then checking titles, stack sizes and widget geometry. The screen helper makes titled
 * screens. CountingNavigation counts what passes through the overridable push and pop,
 * SteppedScreen consumes its own back steps before allowing a pop, and CountingTabs records the
 * selections the tab bar reports. Tests usually build a controller, size and show its view, then
 * act through bar methods, mouse and key events, scroll bars or Animator in manual mode. Frame
 * numbers follow from a 44-point bar over a 700-point-high view.
 */
#include "AlertRecorder.h"
#include "BarButtons.h"
#include "BarLayout.h"
#include "TestEnvironment.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// Sets no parent; each test hands the result straight to a controller or container.
ViewController *screen(const QString &title)
{
    auto *made = new ViewController;
    made->setTitle(title);
    return made;
}

// Counts what goes through the overridable push and pop.
class CountingNavigation : public NavigationController
{
    Q_OBJECT

public:
    using NavigationController::NavigationController;
    int pushes = 0;
    int pops = 0;
    // Counted after the base push, once for each call.
    void pushViewController(ViewController *next, bool animated) override
    {
        NavigationController::pushViewController(next, animated);
        ++pushes;
    }
    // Counted before the base pop, so a refused pop at the root still counts.
    ViewController *popViewController(bool animated) override
    {
        ++pops;
        return NavigationController::popViewController(animated);
    }
};

// A screen with steps of its own to go back through before it is left.
class SteppedScreen : public ViewController
{
    Q_OBJECT

public:
    int steps = 0;
    // Consumes one step per back request while any remain; at zero it returns false and the stack
    // may pop the screen. For example, steps = 1 absorbs one Alt+Left, leaving 0.
    bool goBackWithin() override
    {
        if (steps == 0)
            return false;
        --steps;
        return true;
    }
};

class CountingTabs : public TabBarController
{
    Q_OBJECT

public:
    QList<int> selections;

protected:
    // Records only what reaches this hook; setSelectedIndex from code does not reach it, and user
    // taps do.
    void tabBarDidSelectItem(int index) override { selections.append(index); }
};

} // namespace

class NavigationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushPopAndBackGoThroughOverrides()
    {
        CountingNavigation navigation(screen(QStringLiteral("Root")));
        navigation.view()->resize(390, 700);
        navigation.view()->show();
        NavigationBar *bar = navigation.navigationBar();
        QCOMPARE(bar->title(), QStringLiteral("Root"));
        QVERIFY(!bar->isBackButtonShown());

        navigation.pushViewController(screen(QStringLiteral("Detail")), true);
        QCOMPARE(bar->title(), QStringLiteral("Detail"));
        QVERIFY(bar->isBackButtonShown());
        QVERIFY(navigation.topViewController()->view()->isVisible());
        // The bar takes the top 44 points, so the screen gets 700 − 44 = 656 in height.
        QCOMPARE(navigation.topViewController()->view()->geometry(), QRect(0, 44, 390, 656));

        // The bar's back action goes through the overridden pop, so it is counted.
        bar->triggerBack();
        QCOMPARE(navigation.pops, 1);
        QCOMPARE(bar->title(), QStringLiteral("Root"));
        QVERIFY(navigation.topViewController()->view()->isVisible());

        navigation.pushViewController(screen(QStringLiteral("Again")), true);
        // The mouse's back button pops the same way.
        QTest::mousePress(navigation.view(), Qt::BackButton);
        QCOMPARE(navigation.pops, 2);
        // The refused pop at the root returns null, yet the override has already raised pops to 3.
        QVERIFY(!navigation.popViewController(true)); // the root stays
        QCOMPARE(navigation.viewControllers().size(), 1);
    }

    // The window's back keys reach the stack on display, wherever the focus is (or is not). Alt+Left
    // and the Back key first go back within the screen in front while it has steps of its own;
    // Escape leaves it at once.
    void windowKeysPopTheTopScreen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inTextField");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("pops");
        QTest::addColumn<int>("stepsLeft");
        // Each row gives the key, its modifiers, whether a text field has focus, the screen's own
        // steps, whether the stack pops and the steps left. Escape in a text field and a bare Left
        // leave the stack alone, while Alt+Left pops even from a text field. With one step,
        // Alt+Left and Back consume the step instead of popping, but Escape pops and leaves it at
        // 1.
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier) << false << 0 << true << 0;
        QTest::newRow("alt+left in a text field")
            << int(Qt::Key_Left) << int(Qt::AltModifier) << true << 0 << true << 0;
        QTest::newRow("back key") << int(Qt::Key_Back) << int(Qt::NoModifier) << false << 0 << true << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << 0 << true << 0;
        QTest::newRow("escape in a text field")
            << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << 0 << false << 0;
        QTest::newRow("left alone") << int(Qt::Key_Left) << int(Qt::NoModifier) << false << 0 << false << 0;
        QTest::newRow("alt+left, a step within")
            << int(Qt::Key_Left) << int(Qt::AltModifier) << false << 1 << false << 0;
        QTest::newRow("back key, a step within")
            << int(Qt::Key_Back) << int(Qt::NoModifier) << false << 1 << false << 0;
        QTest::newRow("escape, a step within") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << 1 << true << 1;
    }

    void windowKeysPopTheTopScreen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inTextField);
        QFETCH(int, steps);
        QFETCH(bool, pops);
        QFETCH(int, stepsLeft);
        Window window;
        window.resize(390, 700);
        auto *tabs = new TabBarController;
        auto *inner = new CountingNavigation(screen(QStringLiteral("Root")));
        // The stack sits inside a tab controller, so the keys have to find the stack on display
        // through the tabs.
        tabs->setViewControllers({inner, new NavigationController(screen(QStringLiteral("Other")))});
        window.setRootViewController(tabs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));
        auto *detail = new SteppedScreen;
        detail->steps = steps;
        // Pushed without animation, so the detail is on top before the key arrives.
        inner->pushViewController(detail, false);
        auto *field = new QLineEdit(detail->view());
        field->show();
        // The key goes to the window itself unless the row puts focus in the field.
        QWidget *receiver = &window;
        if (inTextField) {
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            receiver = field;
        }
        QTest::keyClick(receiver, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(inner->pops, pops ? 1 : 0);
        // A pop leaves only the root; otherwise root and detail remain.
        QCOMPARE(inner->viewControllers().size(), pops ? 1 : 2);
        QCOMPARE(detail->steps, stepsLeft);
    }

    void nothingPopsUnderAPresentedScreen()
    {
        Window window;
        auto *navigation = new CountingNavigation(screen(QStringLiteral("Root")));
        window.setRootViewController(navigation);
        window.show();
        navigation->pushViewController(screen(QStringLiteral("Detail")), false);
        QCOMPARE(NavigationController::topmostPoppable(window.rootViewController()), navigation);
        navigation->present(screen(QStringLiteral("Sheet")), false);
        // Once a sheet is presented over the stack, topmostPoppable finds nothing, so back keys
        // pop nothing beneath it.
        QVERIFY(!NavigationController::topmostPoppable(window.rootViewController()));
    }

    void replacingTheStackIsNeitherPushNorPop()
    {
        CountingNavigation navigation(screen(QStringLiteral("Root")));
        QPointer<ViewController> replaced = navigation.topViewController();
        // Replacing the stack bypasses the overridden push, so pushes stays 0.
        navigation.setViewControllers({screen(QStringLiteral("A")), screen(QStringLiteral("B"))});
        QCOMPARE(navigation.viewControllers().size(), 2);
        // popToRootViewController removes B without calling the overridden pop, so pops stays 0
        // too.
        QCOMPARE(navigation.popToRootViewController(false).size(), 1);
        QCOMPARE(navigation.pushes, 0);
        QCOMPARE(navigation.pops, 0);
        QCOMPARE(navigation.topViewController()->title(), QStringLiteral("A"));
        // The replaced root is deleted, possibly later, so QTRY waits for the pointer to clear.
        QTRY_VERIFY(!replaced);
    }

    void barShowsItemsAndAppearance()
    {
        NavigationController navigation(screen(QStringLiteral("Root")));
        navigation.view()->resize(390, 700);
        auto *menu = new BarButtonItem(QStringLiteral("Menu"));
        QSignalSpy taps(menu, &BarButtonItem::triggered);
        navigation.topViewController()->navigationItem()->setLeftBarButtonItem(menu);
        // The bar item becomes a QToolButton found by its text; clicking it fires the item's
        // triggered signal.
        const auto buttons = navigation.navigationBar()->findChildren<QToolButton *>();
        auto found = std::find_if(buttons.begin(), buttons.end(),
                                  [](QToolButton *button) { return button->text() == QStringLiteral("Menu"); });
        QVERIFY(found != buttons.end());
        QTest::mouseClick(*found, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);

        // A transparent bar lets the screen reach up under it.
        navigation.navigationBar()->setAppearance({true, Qt::transparent, Qt::white});
        navigation.layoutContents();
        // With this appearance the screen starts at the top of the view instead of below the
        // 44-point bar.
        QCOMPARE(navigation.topViewController()->view()->geometry().top(), 0);
    }

    // Right items stand from the right edge inwards, the first outermost; left items from the
    // left edge, the first outermost too.
    void barItemsStandOutermostFirst()
    {
        NavigationController navigation(screen(QStringLiteral("Root")));
        navigation.view()->resize(390, 700);
        navigation.view()->show();
        NavigationItem *item = navigation.topViewController()->navigationItem();
        const QList<BarButtonItem *> right{new BarButtonItem(QStringLiteral("One")),
                                           new BarButtonItem(QStringLiteral("Two")),
                                           new BarButtonItem(QStringLiteral("Three"))};
        item->setRightBarButtonItems(right);
        const QList<BarButtonItem *> left{new BarButtonItem(QStringLiteral("Menu")),
                                          new BarButtonItem(QStringLiteral("Edit"))};
        item->setLeftBarButtonItems(left);
        // The helper returns the right items ordered from the edge inwards, which must match the
        // order they were set in.
        QCOMPARE(rightItemsOutermostFirst(&navigation), right);
        NavigationBar *bar = navigation.navigationBar();
        const QRect outermost(bar->buttonOf(right.first())->mapTo(bar, QPoint()), bar->buttonOf(right.first())->size());
        // The first right item must end within 12 points of the bar's right edge.
        QVERIFY2(bar->width() - outermost.right() <= 12, qPrintable(QString::number(outermost.right())));
        QVERIFY(bar->buttonOf(left[0])->x() < bar->buttonOf(left[1])->x());

        QSignalSpy taps(right.last(), &BarButtonItem::triggered);
        QTest::mouseClick(bar->buttonOf(right.last()), Qt::LeftButton);
        QCOMPARE(taps.size(), 1);
        item->setRightBarButtonItems({});
        // Clearing the items removes their buttons, so buttonOf no longer finds one.
        QCOMPARE(bar->buttonOf(right.first()), nullptr);
    }

    // Titles come from the configuration: an ampersand in one is shown, not taken for a shortcut.
    void buttonsShowAmpersandsInTitles()
    {
        TabBarController tabs;
        auto *stack = new NavigationController(screen(QStringLiteral("Fell & Trail")));
        stack->pushViewController(screen(QStringLiteral("Walk")), false);
        stack->topViewController()->navigationItem()->setRightBarButtonItem(
            new BarButtonItem(QStringLiteral("Tea & cake")));
        tabs.setViewControllers({stack});
        tabs.view()->resize(390, 700);
        tabs.view()->show();
        QStringList shown;
        for (QToolButton *button : tabs.view()->findChildren<QToolButton *>()) {
            // Qt shows "&&" as one ampersand, so it is turned back into "&" here; a single "&"
            // would instead mark a mnemonic and vanish from the text.
            if (button->isVisible() && button->text().contains(u'&'))
                shown << QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
            // No button may carry a mnemonic, so none gains a keyboard shortcut from its title.
            QVERIFY2(QKeySequence::mnemonic(button->text()).isEmpty(), qPrintable(button->text()));
        }
        shown.sort();
        // The three are the tab's title, the right item and the back button; the back arrow "‹"
        // sorts after ASCII letters, so it comes last.
        QCOMPARE(shown, (QStringList{QStringLiteral("Fell & Trail"), QStringLiteral("Tea & cake"),
                                     QStringLiteral("‹ Fell & Trail")}));
    }

    // A pushed screen's long title ends with an ellipsis, clear of the buttons; a short one shows whole.
    void longTitlesAreElided_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("elided");
        QTest::newRow("long") << QStringLiteral("The Saltmere Courier and its harbour notices for the summer") << true;
        QTest::newRow("short") << QStringLiteral("Latest") << false;
    }
    void longTitlesAreElided()
    {
        QFETCH(QString, title);
        QFETCH(bool, elided);
        NavigationController navigation(screen(QStringLiteral("Fell & Trail")));
        navigation.pushViewController(screen(title), false);
        navigation.topViewController()->navigationItem()->setRightBarButtonItem(
            new BarButtonItem(QStringLiteral("Share")));
        navigation.view()->resize(390, 700);
        navigation.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(navigation.view(), TestWait::limitMs));
        QLabel *shown = nullptr;
        // The last visible label with text is taken as the title.
        for (QLabel *label : navigation.navigationBar()->findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty())
                shown = label;
        }
        QVERIFY(shown);
        // U+2026 is the horizontal ellipsis.
        QCOMPARE(shown->text().endsWith(u'\u2026'), elided);
        // Apart from the ellipsis, the shown text must be a leading part of the full title.
        QVERIFY(title.startsWith(shown->text().chopped(elided ? 1 : 0)));
        // The shown text must fit inside the label's contents.
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) <= shown->contentsRect().width());
        for (QToolButton *button : navigation.navigationBar()->findChildren<QToolButton *>()) {
            if (button->isVisible())
                QVERIFY(!button->geometry().intersects(shown->geometry()));
        }
    }

    // However narrow the bar, the back button gives way, to "Back" and then to the arrow alone,
    // rather than run under the title or the screen's buttons; the arrow alone still goes back.
    void backButtonGivesWayToTheOtherItems_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("backTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rightTitles");
        QTest::addColumn<QString>("shownBack");
        // A post under its tab: no title of its own, its share and comments buttons.
        const QString tab = u"REST comments"_s;
        const QStringList postItems{u"Share"_s, u"Comments"_s};
        // Columns are the bar width, the root's title (the back title), the pushed screen's title,
        // the right items and the expected back text. At 1280 and 400 the full back title fits. At
        // 320 it shrinks to "Back", and with three right items to the arrow alone. A titled screen
        // with a long back title also gets "Back".
        QTest::newRow("desktop") << 1280 << tab << QString() << postItems << u"‹ REST comments"_s;
        QTest::newRow("phone") << 400 << tab << QString() << postItems << u"‹ REST comments"_s;
        QTest::newRow("narrow phone") << 320 << tab << QString() << postItems << u"‹ Back"_s;
        QTest::newRow("narrow phone, three items")
            << 320 << tab << QString() << QStringList{u"Share"_s, u"Comments"_s, u"Save"_s} << u"‹"_s;
        QTest::newRow("narrow phone, titled screen") << 320 << u"The Saltmere Courier and its harbour notices"_s
                                                     << u"Harbour notice"_s << QStringList{u"Share"_s} << u"‹ Back"_s;
    }
    void backButtonGivesWayToTheOtherItems()
    {
        QFETCH(int, width);
        QFETCH(QString, backTitle);
        QFETCH(QString, title);
        QFETCH(QStringList, rightTitles);
        QFETCH(QString, shownBack);
        NavigationController navigation(screen(backTitle));
        navigation.pushViewController(screen(title), false);
        QList<BarButtonItem *> right;
        for (const QString &itemTitle : rightTitles)
            right.append(new BarButtonItem(itemTitle));
        navigation.topViewController()->navigationItem()->setRightBarButtonItems(right);
        navigation.view()->resize(width, 640);
        navigation.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(navigation.view(), TestWait::limitMs));

        NavigationBar *bar = navigation.navigationBar();
        const QList<QWidget *> shown = shownBarWidgets(bar);
        QCOMPARE(bar->width(), width);
        // The back button and the right items are always shown; the title counts only when the
        // screen has one.
        QCOMPARE(shown.size(), rightTitles.size() + (title.isEmpty() ? 1 : 2)); // the back button, the title
        for (QWidget *widget : shown) {
            QVERIFY2(bar->rect().contains(widget->geometry()), widget->metaObject()->className());
            // None is squeezed below the least room it asks for, where its text would be cut.
            QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), widget->metaObject()->className());
            for (QWidget *other : shown) {
                QVERIFY2(widget == other || !widget->geometry().intersects(other->geometry()),
                         qPrintable(u"%1 runs under %2"_s.arg(widget->metaObject()->className(),
                                                              other->metaObject()->className())));
            }
        }
        QToolButton *back = shownBackButton(navigation);
        QVERIFY(back);
        QCOMPARE(back->text(), shownBack);
        // The back text must fit inside its button.
        QVERIFY(back->fontMetrics().horizontalAdvance(back->text()) < back->width());
        QTest::mouseClick(back, Qt::LeftButton);
        // Even the arrow-only button pops back to the root.
        QCOMPARE(navigation.viewControllers().size(), 1);
    }

    void barCollapsesWithTheFollowedArea()
    {
        NavigationController navigation(screen(QStringLiteral("List")));
        navigation.view()->resize(390, 300);
        navigation.view()->show();
        auto *list = new QScrollArea(navigation.topViewController()->view());
        auto *content = new QWidget;
        content->resize(390, 3000);
        list->setWidget(content);
        list->resize(390, 256);
        list->show();
        // The first value is the delay in scroll points before the bar moves, 50 as the steps
        // below show.
        navigation.followScrollView(list, {50, 1.0, true});
        QScrollBar *scroll = list->verticalScrollBar();
        NavigationBar *bar = navigation.navigationBar();
        QWidget *screenView = navigation.topViewController()->view();
        QCOMPARE(bar->height(), 44);

        scroll->setValue(50); // the delay: nothing moves yet
        QCOMPARE(bar->y(), 0);
        // 72 − 50 = 22 points past the delay move the bar up 22, and the screen's top follows from
        // 44 to 22.
        scroll->setValue(72); // half the bar's height past the delay
        QCOMPARE(bar->y(), -22);
        QCOMPARE(screenView->y(), 22);
        // 200 is well past 50 + 44, so the bar hides completely and the screen takes the full 300
        // points.
        scroll->setValue(200);
        QVERIFY(navigation.isNavigationBarHidden());
        QVERIFY(!bar->isVisible());
        QCOMPARE(screenView->geometry(), QRect(0, 0, 390, 300));

        // From 200 back to 189 is 11 points, so the bar moves from −44 to −33.
        scroll->setValue(189); // scrolling back brings the bar back at once, point by point
        QCOMPARE(bar->y(), -33);
        // Scrolling down again waits out the delay once more, so the bar stays at −33.
        scroll->setValue(220); // and the delay starts over
        QCOMPARE(bar->y(), -33);
        scroll->setValue(0);
        QCOMPARE(bar->y(), 0);
        QVERIFY(!navigation.isNavigationBarHidden());

        // Left half way, the bar settles on the nearer end once the scrolling rests.
        scroll->setValue(80);
        // 80 − 50 = 30 points gives −30. That is more than half of 44, so once scrolling rests the
        // bar finishes hiding.
        QCOMPARE(bar->y(), -30);
        QTRY_VERIFY(navigation.isNavigationBarHidden());

        navigation.stopFollowingScrollView();
        scroll->setValue(10);
        // Once following stops, scrolling no longer moves the bar, so it stays hidden.
        QVERIFY(navigation.isNavigationBarHidden());
    }

    void animatedPushAndPopSlideTheScreens()
    {
        NavigationController navigation(screen(QStringLiteral("Root")));
        navigation.view()->resize(390, 700);
        navigation.view()->show();
        QWidget *rootView = navigation.topViewController()->view();
        Animator::setMode(Animator::Mode::Manual);
        // Manual mode moves animations only through Animator::advance. The guard restores instant
        // mode even when a check ends the test early.
        auto restore = qScopeGuard([] { Animator::setMode(Animator::Mode::Instant); });

        QPointer<ViewController> detail = screen(QStringLiteral("Detail"));
        navigation.pushViewController(detail, true);
        // A small step leaves both screens mid-slide: the new one between the edges and the root
        // moving off to the left.
        Animator::advance(0.1);
        QVERIFY(rootView->isVisible());
        QVERIFY(detail->view()->x() > 0 && detail->view()->x() < 390);
        QVERIFY(rootView->x() < 0);
        Animator::advance(1.0);
        QVERIFY(!rootView->isVisible());
        QCOMPARE(detail->view()->geometry(), QRect(0, 44, 390, 656));
        // The covered root rests 117 points to the left, which is 30% of 390.
        QCOMPARE(rootView->x(), -117);

        navigation.popViewController(true);
        QCOMPARE(navigation.topViewController()->view(), rootView);
        Animator::advance(0.1);
        QVERIFY(detail && detail->view()->isVisible());
        QVERIFY(detail->view()->x() > 0);
        Animator::advance(1.0);
        QCOMPARE(rootView->geometry(), QRect(0, 44, 390, 656));
        // The popped screen is deleted after its slide, possibly later, so QTRY waits.
        QTRY_VERIFY(!detail);

        // A push during a slide first ends it.
        navigation.pushViewController(screen(QStringLiteral("First")), true);
        Animator::advance(0.1);
        // The second push first finishes the running slide, so "First" already sits at x = 0.
        navigation.pushViewController(screen(QStringLiteral("Second")), true);
        QVERIFY(!rootView->isVisible());
        QCOMPARE(navigation.viewControllers().at(1)->view()->x(), 0);
    }

    void tabBarReportsOnlyUserSelections()
    {
        CountingTabs tabs;
        auto *first = new NavigationController(screen(QStringLiteral("One")));
        tabs.setViewControllers({first, screen(QStringLiteral("Two")), screen(QStringLiteral("Three"))});
        tabs.view()->resize(390, 700);
        tabs.view()->show();
        QCOMPARE(tabs.tabBar()->items().size(), 3);
        QCOMPARE(tabs.tabBar()->items().first().title, QStringLiteral("One"));

        // A selection made from code is not reported to tabBarDidSelectItem.
        tabs.setSelectedIndex(2);
        QVERIFY(tabs.selections.isEmpty());
        tabs.tabBar()->tap(1);
        // Tapping the selected tab again is reported again.
        tabs.tabBar()->tap(1);
        QCOMPARE(tabs.selections, (QList<int>{1, 1}));
        QCOMPARE(tabs.selectedViewController()->title(), QStringLiteral("Two"));
        QVERIFY(tabs.selectedViewController()->view()->isVisible());
    }

    void tabBarHidesWhenTheStackAsks()
    {
        TabBarController tabs;
        auto *root = screen(QStringLiteral("Root"));
        auto *navigation = new NavigationController(root);
        tabs.setViewControllers({navigation, screen(QStringLiteral("Other"))});
        tabs.view()->resize(390, 700);
        tabs.view()->show();
        QVERIFY(tabs.tabBar()->isVisible());
        auto *detail = screen(QStringLiteral("Detail"));
        // While this screen is on top, the tab bar hides and the stack takes the full 700 points.
        detail->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(detail, false);
        QVERIFY(!tabs.tabBar()->isVisible());
        QCOMPARE(navigation->view()->height(), 700);
        navigation->popViewController(false);
        QVERIFY(tabs.tabBar()->isVisible());
    }

    void alertChoosesActionAfterDismissing_data()
    {
        QTest::addColumn<AlertController::Style>("style");
        QTest::newRow("alert") << AlertController::Style::Alert;
        QTest::newRow("sheet") << AlertController::Style::ActionSheet;
    }

    void alertChoosesActionAfterDismissing()
    {
        QFETCH(AlertController::Style, style);
        AlertRecorder recorder;
        ViewController host;
        host.view()->resize(390, 700);
        host.view()->show();
        QStringList chosen;
        auto *alert = new AlertController(QStringLiteral("Title"), QStringLiteral("<b>message</b>"), style);
        alert->addAction(
            {QStringLiteral("OK"), AlertController::Action::Style::Default,
             [&] { chosen << (host.presentedViewController() ? QStringLiteral("still up") : QStringLiteral("ok")); }});
        alert->addAction({QStringLiteral("Cancel"), AlertController::Action::Style::Cancel, {}});
        host.present(alert, true);
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last()->actionTitles(), (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
        auto *message = alert->view()->findChildren<QLabel *>().last();
        // The message is shown as plain text, so "<b>" is not taken as markup.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QVERIFY(recorder.trigger(QStringLiteral("OK")));
        // A second trigger must not run the action again: either the trigger fails or only one
        // choice is recorded.
        QVERIFY(!recorder.trigger(QStringLiteral("OK")) || chosen.size() == 1);
        QCOMPARE(chosen, QStringList{QStringLiteral("ok")});
        QVERIFY(!host.presentedViewController());
    }
};

APP_TEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
