#include "TestEnvironment.h"
#include "app/startup/MainStoryboard.h"
#include "app/MoreViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

using platform::IndexPath;

class MoreViewControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMainStoryboard(); }

    void rowsListTheTabsAndPushTheirScreens()
    {
        auto *more = new MoreViewController;
        more->items = QList<Tab>{
            Tab{QStringLiteral("Fifth"), std::nullopt, QStringLiteral("wordpress"), QStringList{QStringLiteral("demo.blog")}},
            Tab{QStringLiteral("Sixth"), std::nullopt, QStringLiteral("overview"), QStringList{QStringLiteral("overview")}},
        };
        // The stack's own view stays unloaded, so pushed screens stay idle.
        platform::NavigationController navigation(more);
        more->view()->resize(320, 480);
        more->view()->show();
        platform::TableView *table = more->tableView();
        QCOMPARE(table->cellForRow({0, 1})->textLabel()->text(), QStringLiteral("Sixth"));
        QCOMPARE(table->cellForRow({0, 1})->reuseIdentifier(), MoreViewController::cellIdentifier);

        for (int tap = 0; tap < 2; ++tap)
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectForRow({0, 1}).center());

        const auto screens = navigation.viewControllers();
        QCOMPARE(screens.size(), 3);
        QCOMPARE(screens.at(1)->metaObject()->className(), "OverviewController");
        QCOMPARE(screens.at(2)->title(), QStringLiteral("Sixth"));
        QVERIFY(screens.at(1) != screens.at(2));
    }

    void withoutItemsTheListIsEmpty()
    {
        MoreViewController more;
        more.view()->resize(320, 480);
        more.view()->show();
        QVERIFY(!more.tableView()->cellForRow({0, 0}));
    }
};

APP_TEST_MAIN(MoreViewControllerTest)
#include "tst_moreviewcontroller.moc"
