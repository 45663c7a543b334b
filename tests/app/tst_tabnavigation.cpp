#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/AppDelegate.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/TabNavigationController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

#include <QApplication>

using platform::ViewController;

namespace {

Section sectionWithEntries(int entries)
{
    QList<Item> items;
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
        navigation.configureViewController(root);
        QCOMPARE(root->navigationItem()->leftBarButtonItem() != nullptr, menuButton);
    }

    void menuButtonTogglesTheDrawer()
    {
        configSections() = QList<Section>{sectionWithEntries(2)};
        auto *navigation = new TabNavigationController;
        auto *root = new ViewController;
        navigation->setViewControllers({root});
        PVRevealViewController reveal(new ViewController, navigation);
        reveal.view()->resize(390, 700);
        reveal.view()->show();
        navigation->configureViewController(root);
        root->navigationItem()->leftBarButtonItem()->trigger();
        QTRY_COMPARE(reveal.frontViewPosition(), RevealPosition::rearRevealed);
        root->navigationItem()->leftBarButtonItem()->trigger();
        QTRY_COMPARE(reveal.frontViewPosition(), RevealPosition::closed);
    }

    void pushAndPopEachCountOnce()
    {
        ScopedConfig config([](Config::Settings &settings) { settings.interstitialAdUnitId = QStringLiteral("unit"); });
        AppDelegate app;
        TabNavigationController navigation;
        navigation.setViewControllers({new ViewController, new ViewController});
        QCOMPARE(app.interstitialCount(), 0); // replacing the stack is no push
        navigation.pushViewController(new ViewController, true);
        QCOMPARE(app.interstitialCount(), 1);
        navigation.popViewController(true);
        QCOMPARE(app.interstitialCount(), 2);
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
        QVERIFY(!navigation.getGradientView());

        navigation.pushViewController(new ViewController, true);
        navigation.turnTransparencyOn(true, true);
        NavbarGradientView *gradient = navigation.getGradientView();
        QVERIFY(gradient);
        QVERIFY(gradient->isVisible());
        QCOMPARE(gradient->plainViewAlpha(), 0.0);
        QVERIFY(navigation.navigationBar()->appearance().transparent);
        QCOMPARE(navigation.preferredStatusBarStyle(), platform::StatusBarStyle::LightContent);
        QCOMPARE(navigation.topViewController()->view()->geometry().top(), 0);

        navigation.turnTransparencyOn(false, true);
        QCOMPARE(gradient->plainViewAlpha(), 1.0);
        QVERIFY(!navigation.navigationBar()->appearance().transparent);
        QCOMPARE(navigation.navigationBar()->tintColor(), QColor(Qt::black));
        QVERIFY(navigation.getGradientView()); // stays until the stack is back at its root

        navigation.popViewController(true);
        QVERIFY(!navigation.getGradientView());
        QVERIFY(!gradient->isVisible());
        QCOMPARE(navigation.getNavigationBarHeight(), navigation.navigationBar()->height());
    }
};

APP_TEST_MAIN(TabNavigationTest)
#include "tst_tabnavigation.moc"
