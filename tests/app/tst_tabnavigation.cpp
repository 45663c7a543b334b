/*
 * Tests TabNavigationController in five areas. It checks when the left menu button appears and
 * that the button toggles the drawer. It checks that the bar keeps its 44-pixel small centred
 * title while screens are pushed and popped. It checks how pushes and pops count interstitials,
 * and how the transparent bar and its gradient view follow detail screens. cleanup resets
 * configSections after every test because several tests set it. The helpers build sections of
 * plain entries and read the bar's visible title.
 */
#include "AlertRecorder.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "app/AppDelegate.h"
#include "app/OverviewController.h"
#include "app/TabNavigationController.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

using platform::ViewController;

namespace {

// A bar of its normal height with the title small and centred.
bool showsSmallTitle(const platform::NavigationBar *bar, const QString &title)
{
    // The bar can hold several labels; the first visible one is taken as the shown title.
    const auto labels = bar->findChildren<QLabel *>();
    const auto shown = std::find_if(labels.begin(), labels.end(), [](QLabel *label) { return label->isVisible(); });
    // False when no label is visible. Otherwise every check must hold: height 44, no large title,
    // the expected text, a 17-pixel font and centred alignment.
    return bar->height() == 44 && !bar->showsLargeTitle() && shown != labels.end() && (*shown)->text() == title
           && (*shown)->font().pixelSize() == 17 && (*shown)->alignment() == Qt::AlignCenter;
}

Section sectionWithEntries(int entries)
{
    QList<Item> items;
    // Each entry gets an empty tab list, not std::nullopt.
    for (int i = 0; i < entries; ++i)
        items.append(Item{QStringLiteral("Entry"), std::nullopt, QList<Tab>{}});
    return Section{QStringLiteral(""), items};
}

} // namespace

class TabNavigationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { configSections().reset(); }

    void menuButtonOnlyWithMoreThanOneEntry_data()
    {
        QTest::addColumn<QList<int>>("entriesPerSection");
        QTest::addColumn<bool>("menuButton");
        // {1} gives no button, while {2} and {1, 1} both give one, so entries are counted across
        // all sections together.
        QTest::newRow("one entry") << QList<int>{1} << false;
        QTest::newRow("two entries") << QList<int>{2} << true;
        QTest::newRow("two sections") << QList<int>{1, 1} << true;
    }

    void menuButtonOnlyWithMoreThanOneEntry()
    {
        QFETCH(QList<int>, entriesPerSection);
        QFETCH(bool, menuButton);
        QList<Section> sections;
        for (int entries : entriesPerSection)
            sections.append(sectionWithEntries(entries));
        configSections() = sections;
        TabNavigationController navigation;
        auto *root = new ViewController;
        navigation.setViewControllers({root});
        // Called straight after setting the stack, so the button reflects the configSections set
        // just above.
        navigation.configureViewController(root);
        QCOMPARE(root->navigationItem()->leftBarButtonItem() != nullptr, menuButton);
    }

    void menuButtonTogglesTheDrawer()
    {
        configSections() = QList<Section>{sectionWithEntries(2)};
        auto *navigation = new TabNavigationController;
        auto *root = new ViewController;
        navigation->setViewControllers({root});
        // navigation is this reveal controller's front screen, so its menu button acts on this
        // drawer.
        PVRevealViewController reveal(new ViewController, navigation);
        reveal.view()->resize(390, 700);
        reveal.view()->show();
        navigation->configureViewController(root);
        // tapBarButton reports whether the item could be tapped. QTRY_COMPARE waits for the drawer
        // to reach its position.
        QVERIFY(tapBarButton(root, root->navigationItem()->leftBarButtonItem()));
        QTRY_COMPARE(reveal.frontViewPosition(), RevealPosition::rearRevealed);
        QVERIFY(tapBarButton(root, root->navigationItem()->leftBarButtonItem()));
        QTRY_COMPARE(reveal.frontViewPosition(), RevealPosition::closed);
    }

    // Lists and grids pushed onto a tab once made the bar grow a large title for the whole stack.
    void barKeepsItsSmallTitleThroughPushAndBack_data()
    {
        QTest::addColumn<QString>("pushed");
        QTest::newRow("feed list") << QStringLiteral("RssViewController");
        QTest::newRow("post list") << QStringLiteral("WordpressViewController");
        QTest::newRow("overview") << QStringLiteral("OverviewController");
    }

    void barKeepsItsSmallTitleThroughPushAndBack()
    {
        QFETCH(QString, pushed);
        // Registered before Storyboard::main() is asked to build the pushed class by name.
        registerMainStoryboard();
        AlertRecorder alerts; // lists without arguments say so
        TabNavigationController navigation;
        auto *overview = new OverviewController;
        overview->params = QStringList{QStringLiteral("overview")};
        overview->setTitle(QStringLiteral("Explore"));
        navigation.setViewControllers({overview});
        navigation.view()->resize(390, 700);
        navigation.view()->show();
        platform::NavigationBar *bar = navigation.navigationBar();
        // Recorded before the push, so the pop can be checked to restore the overview's frame
        // exactly.
        const QRect gridFrame = overview->view()->geometry();
        QVERIFY(showsSmallTitle(bar, QStringLiteral("Explore")));

        ViewController *next = platform::Storyboard::main().instantiate(pushed);
        next->setTitle(QStringLiteral("Next"));
        navigation.pushViewController(next, false);
        QVERIFY(showsSmallTitle(bar, QStringLiteral("Next")));
        const auto buttons = bar->findChildren<QToolButton *>();
        // The back button is found by its text containing the previous screen's title.
        const auto back = std::find_if(buttons.begin(), buttons.end(),
                                       [](QToolButton *button) { return button->text().contains(u"Explore"); });
        QVERIFY(back != buttons.end() && (*back)->isVisible());
        QVERIFY((*back)->geometry().top() < 10); // no empty strip above it

        navigation.popViewController(false);
        QVERIFY(showsSmallTitle(bar, QStringLiteral("Explore")));
        // After going back, the overview's frame must match the one it had before the push.
        QCOMPARE(overview->view()->geometry(), gridFrame);
    }

    void pushAndPopEachCountOnce()
    {
        ScopedConfig config([](Config::Settings &settings) { settings.interstitialAdUnitId = QStringLiteral("unit"); });
        // The interstitial count is read from this AppDelegate, with an ad unit id set by the
        // override above.
        AppDelegate app;
        TabNavigationController navigation;
        navigation.setViewControllers({new ViewController, new ViewController});
        QCOMPARE(app.interstitialCount(), 0); // replacing the stack is no push
        navigation.pushViewController(new ViewController, true);
        QCOMPARE(app.interstitialCount(), 1);
        navigation.popViewController(true);
        QCOMPARE(app.interstitialCount(), 2);
        // The stack holds two controllers here, yet popping to the root removes the second without
        // adding to the count.
        navigation.popToRootViewController(true);
        QCOMPARE(app.interstitialCount(), 2);
        navigation.popViewController(true); // nothing left to pop still counts
        QCOMPARE(app.interstitialCount(), 3);
    }

    void transparencyFollowsDetailScreens()
    {
        TabNavigationController navigation;
        navigation.setViewControllers({new ViewController});
        navigation.view()->resize(390, 700);
        navigation.view()->show();

        // Off while never enabled changes nothing.
        navigation.turnTransparencyOn(false, true);
        // Turning off before ever turning on creates no gradient view.
        QVERIFY(!navigation.getGradientView());

        navigation.pushViewController(new ViewController, true);
        // Turned on only after a push, on a screen above the root.
        navigation.turnTransparencyOn(true, true);
        NavbarGradientView *gradient = navigation.getGradientView();
        QVERIFY(gradient);
        QVERIFY(gradient->isVisible());
        // When on: plain view alpha 0, a transparent bar, light status bar content, and the top
        // screen's view starting at y 0 under the bar.
        QCOMPARE(gradient->plainViewAlpha(), 0.0);
        QVERIFY(navigation.navigationBar()->appearance().transparent);
        QCOMPARE(navigation.preferredStatusBarStyle(), platform::StatusBarStyle::LightContent);
        QCOMPARE(navigation.topViewController()->view()->geometry().top(), 0);

        navigation.turnTransparencyOn(false, true);
        // Turning off again restores alpha 1 and a black tint but keeps the gradient view.
        QCOMPARE(gradient->plainViewAlpha(), 1.0);
        QVERIFY(!navigation.navigationBar()->appearance().transparent);
        QCOMPARE(navigation.navigationBar()->tintColor(), QColor(Qt::black));
        QVERIFY(navigation.getGradientView()); // stays until the stack is back at its root

        navigation.popViewController(true);
        // Going back to the root removes and hides the gradient view, and the reported bar height
        // then matches the bar widget's height.
        QVERIFY(!navigation.getGradientView());
        QVERIFY(!gradient->isVisible());
        QCOMPARE(navigation.getNavigationBarHeight(), navigation.navigationBar()->height());
    }
};

APP_TEST_MAIN(TabNavigationTest)
#include "tst_tabnavigation.moc"
