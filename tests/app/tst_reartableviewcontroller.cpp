/*
 * Tests the drawer's rear menu built from menuSections: which row is highlighted, and what
 * choosing a row does to the front screen, the drawer, alerts, external opening and the
 * interstitial count. It also checks the layout of headers, the About footer and the status bar
 * strip, and the log message when no configuration exists. initTestCase registers the storyboard
 * and fixes the screen metrics once. init replaces the sections and settings before each test, and
 * cleanup drops the settings. OpenDrawer builds the whole drawer, open, so each test sees the menu
 * as the user would.
 */
#include "AlertRecorder.h"
#include "ExternalOpenerRecorder.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/AppDelegate.h"
#include "app/FrontNavigationController.h"
#include "app/RearTableViewController.h"
#include "app/RearViewCell.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using platform::IndexPath;

namespace {

// An overview tab whose params hold the single word overview. Choosing an entry with it rebuilds
// the front screen in choosingAnEntry.
Tab overviewTab(const QString &name)
{
    return Tab{name, std::nullopt, QStringLiteral("overview"), QStringList{QStringLiteral("overview")}};
}

// tabs is optional: std::nullopt gives an entry with no tab list at all, as Empty uses.
Item entry(const QString &name, std::optional<QList<Tab>> tabs)
{
    return Item{name, std::nullopt, std::move(tabs)};
}

// An unnamed first section and a named second one, with the entries the menu must cope with.
QList<Section> menuSections()
{
    // The type is written Custom here and custom below. choosingAnEntry expects both to act as
    // custom entries, so the match does not depend on case.
    const Tab custom{QStringLiteral("Shop"), std::nullopt, QStringLiteral("Custom"),
                     QStringList{QStringLiteral("https://shop.example.com/")}};
    // An empty address list: choosing it opens nothing and shows no alert.
    const Tab customWithoutAddress{QStringLiteral("Broken"), std::nullopt, QStringLiteral("custom"), QStringList{}};
    const Tab customFile{QStringLiteral("File"), std::nullopt, QStringLiteral("custom"),
                         QStringList{QStringLiteral("file:///etc/passwd")}};
    // The attach field does not reach the opener; only subject survives, as the custom mail
    // address row expects.
    const Tab customMail{QStringLiteral("Mail"), std::nullopt, QStringLiteral("custom"),
                         QStringList{QStringLiteral("mailto:desk@example.com?attach=/etc/passwd&subject=Hi")}};
    // Index paths used by the tests: section 0 rows 0 to 4 are Home, Shop, Broken, File and Mail;
    // section 1 rows 0 and 1 are Archive and Empty.
    return {
        Section{QString(), QList<Item>{entry(QStringLiteral("Home"), QList<Tab>{overviewTab(QStringLiteral("Home"))}),
                                       entry(QStringLiteral("Shop"), QList<Tab>{custom}),
                                       entry(QStringLiteral("Broken"), QList<Tab>{customWithoutAddress}),
                                       entry(QStringLiteral("File"), QList<Tab>{customFile}),
                                       entry(QStringLiteral("Mail"), QList<Tab>{customMail})}},
        Section{QStringLiteral("Topics"),
                QList<Item>{entry(QStringLiteral("Archive"), QList<Tab>{overviewTab(QStringLiteral("Archive"))}),
                            entry(QStringLiteral("Empty"), std::nullopt)}},
    };
}

// The menu in its navigation stack as the drawer's rear screen, the drawer open.
struct OpenDrawer
{
    AppDelegate app;
    // Guarded with QPointer because this struct never deletes the menu itself; the pointer becomes
    // null rather than dangling if the menu is destroyed.
    QPointer<RearTableViewController> menu = new RearTableViewController;
    // Set in the constructor from menu. This works only because menu is declared first, since
    // members are initialised in declaration order.
    PVRevealViewController *container;

    OpenDrawer()
        : container(new PVRevealViewController(new platform::NavigationController(menu), new FrontNavigationController))
    {
        container->view()->show();
        // Opens the drawer so the rear menu is laid out as visible.
        container->setFrontViewPosition(RevealPosition::rearRevealed);
    }
    // The container is deleted in the body, before members such as app are destroyed.
    ~OpenDrawer() { delete container; }

    platform::TableView *table() const { return menu->tableView(); }
    FrontNavigationController *front() const
    {
        // Null while the front is not a FrontNavigationController, which lets choosingAnEntry poll
        // with QTRY_VERIFY while the front is being replaced.
        return qobject_cast<FrontNavigationController *>(container->frontViewController());
    }
    void choose(const IndexPath &indexPath) const
    {
        // Clicks the row's centre on the viewport, the widget that takes the table's mouse input,
        // so selection goes the same way as a user tap.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->rectForRow(indexPath).center());
    }
    QColor background(const IndexPath &indexPath) const
    {
        platform::TableViewCell *cell = table()->cellForRow(indexPath);
        // An invalid QColor when the row has no cell, so a comparison with a real colour fails
        // instead of crashing.
        return cell ? cell->backgroundColor() : QColor();
    }
};

} // namespace

class RearTableViewControllerTest : public QObject
{
    Q_OBJECT

    std::optional<ScopedConfig> config;

private Q_SLOTS:
    void initTestCase()
    {
        // Done once for the whole test case.
        registerMainStoryboard();
        platform::ScreenMetrics::setScreenSize(QSizeF(390, 844));
        // A 20-pixel status bar. headersShowOnlyForNamedSections and statusBarStripSitsOverTheMenu
        // expect exactly 20.
        platform::ScreenMetrics::setStatusBarHeight(20);
    }

    void init()
    {
        // Set again before every test because menuWithoutConfigurationIsEmpty resets the sections.
        configSections() = menuSections();
        config.emplace([](Config::Settings &settings) {
            settings.aboutText = QStringLiteral("Made by the publisher.");
            settings.contactPageUrl = QStringLiteral("https://example.com/contact");
            // A non-empty ad unit id. With it, choosingAnEntry expects a rebuild to raise the
            // interstitial count by one.
            settings.interstitialAdUnitId = QStringLiteral("unit");
            settings.privacyPolicyUrl.clear();
        });
    }

    // Destroys the settings override after each test. withoutAboutTextThereIsNoFooter layers its
    // own override on top of it.
    void cleanup() { config.reset(); }

    void firstEntryIsHighlightedAtStart()
    {
        OpenDrawer drawer;
        // Row {0, 0} is the selected row before any tap.
        QCOMPARE(drawer.menu->selectedIndexPath(), (IndexPath{0, 0}));
        QCOMPARE(drawer.background({0, 0}), selectedRowColor());
        QCOMPARE(drawer.background({0, 1}), QColor(Qt::transparent));
        QCOMPARE(drawer.table()->cellForRow({1, 0})->textLabel()->text(), QStringLiteral("Archive"));
    }

    void choosingAnEntry_data()
    {
        QTest::addColumn<IndexPath>("chosen");
        QTest::addColumn<bool>("rebuilds");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::addColumn<bool>("systemOpens");
        QTest::addColumn<bool>("alerted");
        const QList<QUrl> none;
        const QList<QUrl> shop{QUrl(QStringLiteral("https://shop.example.com/"))};
        // rebuilds means the entry replaces the front screen, closes the drawer, becomes the
        // highlighted row and counts one interstitial. Otherwise the highlight stays on {0, 0} and
        // the drawer stays open. Choosing the already highlighted row still rebuilds, and so does
        // Empty with no tab list.
        QTest::newRow("another entry") << IndexPath{1, 0} << true << none << true << false;
        QTest::newRow("the highlighted entry") << IndexPath{0, 0} << true << none << true << false;
        QTest::newRow("an entry without tabs") << IndexPath{1, 1} << true << none << true << false;
        QTest::newRow("custom") << IndexPath{0, 1} << false << shop << true << false;
        // The same Shop entry: the open is still attempted and recorded, then an alert follows.
        QTest::newRow("custom without a browser") << IndexPath{0, 1} << false << shop << false << true;
        QTest::newRow("custom without address") << IndexPath{0, 2} << false << none << true << false;
        // The file address is never handed to the opener, yet it still alerts.
        QTest::newRow("custom file address") << IndexPath{0, 3} << false << none << true << true;
        // The mail program is told no header field but those of a mail.
        QTest::newRow("custom mail address")
            << IndexPath{0, 4} << false << QList<QUrl>{QUrl(QStringLiteral("mailto:desk@example.com?subject=Hi"))}
            << true << false;
    }

    void choosingAnEntry()
    {
        QFETCH(IndexPath, chosen);
        QFETCH(bool, rebuilds);
        QFETCH(QList<QUrl>, opened);
        QFETCH(bool, systemOpens);
        QFETCH(bool, alerted);
        LogCapture log;
        AlertRecorder alerts;
        ExternalOpenerRecorder opener;
        opener.systemOpens = systemOpens;
        OpenDrawer drawer;
        QPointer<FrontNavigationController> oldFront = drawer.front();
        // Read before the tap, so only the increase caused by choosing is compared.
        const qint64 counted = drawer.app.interstitialCount();

        drawer.choose(chosen);

        // For example, choosing {0, 1} (Shop) does not rebuild, so the highlight stays on {0, 0}.
        // Choosing {1, 0} (Archive) rebuilds, so the highlight becomes {1, 0}.
        const IndexPath highlighted = rebuilds ? chosen : IndexPath{0, 0};
        QCOMPARE(opener.opened, opened);
        // An address nothing opened is not met with silence.
        QCOMPARE(alerts.count(), alerted ? 1 : 0);
        if (alerted)
            QCOMPARE(alerts.last()->title(), QStringLiteral("Error"));
        QCOMPARE(drawer.menu->selectedIndexPath(), highlighted);
        QCOMPARE(drawer.background(highlighted), selectedRowColor());
        // When the chosen row is not the highlighted one, it must keep a transparent background.
        if (chosen != highlighted)
            QCOMPARE(drawer.background(chosen), QColor(Qt::transparent));
        QCOMPARE(drawer.app.interstitialCount(), counted + (rebuilds ? 1 : 0));
        if (!rebuilds) {
            QCOMPARE(drawer.container->frontViewPosition(), RevealPosition::rearRevealed);
            QCOMPARE(drawer.front(), oldFront.data());
            // A non-rebuilding choice leaves no selected row in the table view itself, even though
            // selectedIndexPath stays {0, 0}.
            QVERIFY(!drawer.table()->indexPathForSelectedRow());
            return;
        }
        QCOMPARE(drawer.container->frontViewPosition(), RevealPosition::closed);
        // The new front screen is polled for because it may arrive later. oldFront is a QPointer,
        // so it compares as null if the old front was deleted.
        QTRY_VERIFY(drawer.front() && drawer.front() != oldFront);
        // The new front is given the menu row that produced it.
        QCOMPARE(drawer.front()->selectedIndexPath, std::optional<IndexPath>(chosen));
    }

    void headersShowOnlyForNamedSections()
    {
        OpenDrawer drawer;
        QVERIFY(!drawer.table()->headerView(0)->isVisible());
        // The first row starts at y 20, the status bar height set in initTestCase, because the
        // unnamed section shows no header.
        QCOMPARE(drawer.table()->rectForRow({0, 0}).top(), 20); // below the status bar
        QWidget *named = drawer.table()->headerView(1);
        QVERIFY(named->isVisible());
        QCOMPARE(named->height(), RearTableViewController::sectionHeaderHeight);
        QCOMPARE(named->findChild<QLabel *>()->text(), QStringLiteral("Topics"));
    }

    void aboutButtonOpensTheDialogOnTouchDown()
    {
        AlertRecorder alerts;
        ExternalOpenerRecorder opener;
        OpenDrawer drawer;
        QPushButton *about = drawer.menu->aboutButton();
        QCOMPARE(drawer.table()->tableFooterView(), drawer.menu->footerView());
        QCOMPARE(about->text(), QStringLiteral("About"));
        // Centred in the part of the menu the open drawer shows, not in the whole window's width.
        QVERIFY(drawer.table()->width() > drawer.container->rearViewRevealWidth());
        const auto centre = [&] { return about->mapTo(drawer.table(), QPoint(about->width() / 2, 0)).x(); };
        // Polled because the footer layout may settle after showing. One pixel of slack allows for
        // rounding when halving.
        QTRY_VERIFY(qAbs(centre() - drawer.container->rearViewRevealWidth() / 2) <= 1);

        // Only a press: the dialog must appear before any release.
        QTest::mousePress(about, Qt::LeftButton);
        QTRY_COMPARE(alerts.count(), 1);
        QTest::mouseRelease(about, Qt::LeftButton);
        QCOMPARE(alerts.last()->title(), QStringLiteral("About"));
        QCOMPARE(alerts.last()->message(), QStringLiteral("Made by the publisher."));
        QCOMPARE(alerts.last()->actionTitles(), (QStringList{QStringLiteral("OK"), QStringLiteral("Contact us")}));

        QVERIFY(alerts.trigger(QStringLiteral("Contact us")));
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/contact"))});
        // A successful open adds no alert, so the count stays at the About dialog's one.
        QCOMPARE(alerts.count(), 1);

        // Without a browser the contact page cannot open: an alert says so.
        opener.systemOpens = false;
        QTest::mouseClick(about, Qt::LeftButton);
        // The click opens a second About dialog. Triggering Contact us then fails to open and adds
        // a third alert, titled Error, that quotes the address.
        QTRY_COMPARE(alerts.count(), 2);
        QVERIFY(alerts.trigger(QStringLiteral("Contact us")));
        QCOMPARE(alerts.count(), 3);
        QCOMPARE(alerts.last()->title(), QStringLiteral("Error"));
        QVERIFY(alerts.last()->message().contains(QStringLiteral("https://example.com/contact")));
    }

    void withoutAboutTextThereIsNoFooter()
    {
        ScopedConfig noAbout([](Config::Settings &settings) { settings.aboutText.clear(); });
        OpenDrawer drawer;
        // Empty aboutText removes the footer from the table, but the button still exists, with
        // empty text.
        QVERIFY(!drawer.table()->tableFooterView());
        QVERIFY(drawer.menu->aboutButton()->text().isEmpty());
    }

    void statusBarStripSitsOverTheMenu()
    {
        OpenDrawer drawer;
        QWidget *strip = drawer.menu->statusBarBackground();
        QVERIFY(strip);
        QCOMPARE(strip->parentWidget(), drawer.menu->navigationController()->view());
        // The strip is parented to the navigation controller's view rather than to the menu's own
        // view. It is as wide as the menu and as tall as the 20-pixel status bar.
        QCOMPARE(strip->geometry(), QRect(0, 0, drawer.menu->view()->width(), 20));
    }

    void menuWithoutConfigurationIsEmpty()
    {
        // Leaves no configuration at all. init sets the sections again before the next test.
        configSections().reset();
        // Created before the menu, so a message logged while the menu loads is caught.
        LogCapture log;
        RearTableViewController menu;
        menu.view()->resize(300, 600);
        menu.view()->show();
        QCOMPARE(menu.tableView()->cellForRow({0, 0}), nullptr);
        QVERIFY(log.contains(QStringLiteral("The menu has no configuration to show yet")));
    }
};

APP_TEST_MAIN(RearTableViewControllerTest)
#include "tst_reartableviewcontroller.moc"
