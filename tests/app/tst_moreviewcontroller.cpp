/*
 * Tests MoreViewController, the list of tabs that did not fit on the tab bar. Each of its items
 * becomes a table row with the tab's title and icon, and tapping a row pushes a new screen for
 * that tab onto the navigation stack. Each test sets items before the view is shown, then reads
 * the cells from its table view.
 */
#include "TestEnvironment.h"
#include "app/MoreViewController.h"
#include "app/startup/MainStoryboard.h"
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
            Tab{QStringLiteral("Fifth"), std::nullopt, QStringLiteral("wordpress"),
                QStringList{QStringLiteral("demo.blog")}},
            Tab{QStringLiteral("Sixth"), std::nullopt, QStringLiteral("overview"),
                QStringList{QStringLiteral("overview")}},
        };
        // The stack's own view stays unloaded, so pushed screens stay idle.
        platform::NavigationController navigation(more);
        more->view()->resize(320, 480);
        more->view()->show();
        platform::TableView *table = more->tableView();
        // Row 1 of section 0 is the second item, "Sixth", and it uses the controller's own cell
        // identifier.
        QCOMPARE(table->cellForRow({0, 1})->textLabel()->text(), QStringLiteral("Sixth"));
        QCOMPARE(table->cellForRow({0, 1})->reuseIdentifier(), MoreViewController::cellIdentifier);

        // Tapping the same row twice must push two screens.
        for (int tap = 0; tap < 2; ++tap)
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectForRow({0, 1}).center());

        const auto screens = navigation.viewControllers();
        // The stack holds the More list plus the two pushed screens. The two pushed screens
        // differ, so each tap builds a new screen.
        QCOMPARE(screens.size(), 3);
        // The "overview" tab type gives an OverviewController, titled after the tab.
        QCOMPARE(screens.at(1)->metaObject()->className(), "OverviewController");
        QCOMPARE(screens.at(2)->title(), QStringLiteral("Sixth"));
        QVERIFY(screens.at(1) != screens.at(2));
    }

    // A row shows its tab's icon, as the tab bar would; a tab without one has none.
    void rowsShowTheTabsIcons()
    {
        auto *more = new MoreViewController;
        more->items = QList<Tab>{
            Tab{QStringLiteral("Radio"), QStringLiteral("ic_radio"), QStringLiteral("radio"), QStringList()},
            Tab{QStringLiteral("Plain"), std::nullopt, QStringLiteral("radio"), QStringList()},
        };
        platform::NavigationController navigation(more);
        more->view()->resize(320, 480);
        more->view()->show();
        platform::TableViewCell *withIcon = more->tableView()->cellForRow({0, 0});
        // A tab with an icon name must give the cell an image and a visible image view showing a
        // non-null pixmap.
        QVERIFY(!withIcon->image().isNull());
        QVERIFY(withIcon->imageView()->isVisibleTo(withIcon));
        QVERIFY(!withIcon->imageView()->pixmap().isNull());
        platform::TableViewCell *plain = more->tableView()->cellForRow({0, 1});
        // A tab without an icon gives the cell no image, and its image view stays hidden.
        QVERIFY(plain->image().isNull());
        QVERIFY(!plain->imageView()->isVisibleTo(plain));
    }

    void withoutItemsTheListIsEmpty()
    {
        MoreViewController more;
        more.view()->resize(320, 480);
        more.view()->show();
        // With items never set, there is no row 0 and cellForRow returns null.
        QVERIFY(!more.tableView()->cellForRow({0, 0}));
    }
};

APP_TEST_MAIN(MoreViewControllerTest)
#include "tst_moreviewcontroller.moc"
