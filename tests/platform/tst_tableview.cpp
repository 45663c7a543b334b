/*
 * Tests the platform TableView through RowsScreen, a TableViewController whose data source is a
 * list of per-section row counts and whose delegate methods record what the table asked for. Each
 * test shows the screen's view at a fixed size, drives the table by scrolling, mouse clicks or
 * dragRow's sideways gesture, then checks cells, geometry and the recorded calls. Rows are 44 high
 * here, so expected positions are multiples of 44 plus any header room. Where rows go, the counts
 * in RowsScreen change before the table hears of the deletion, the same order commitDeletion
 * keeps.
 */
#include "GestureDriver.h"
#include "TestEnvironment.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <limits>

using namespace platform;

namespace {

// A table screen over a list of row counts, recording what the table asks for.
class RowsScreen : public TableViewController
{
    Q_OBJECT

public:
    // One entry per section, each that section's row count; tests change it before telling the
    // table of deletions.
    QList<int> rows;
    // Returned for every section; 0 lets the table size the header itself, as headerHeights shows.
    qreal headerHeight = 0;
    bool headers = false;
    // Counts cells built because the table had none to reuse, so tests can tell reuse from
    // creation.
    int cellsMade = 0;
    // Every index path passed to willDisplayCell, in call order; tests clear it to watch a single
    // step.
    QList<IndexPath> displayed;
    QList<IndexPath> chosen;
    // The answer canEditRow gives for every row; false blocks the delete swipe.
    bool editable = false;
    QList<IndexPath> deletionsAsked;

    int numberOfSections(TableView *) override { return rows.size(); }
    int numberOfRows(TableView *, int section) override { return rows.at(section); }
    // Builds a cell only when the table has none to reuse, then writes "section.item" into its
    // label, so a reused cell shows which row it now stands for.
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override
    {
        TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("Cell"));
        if (!cell) {
            ++cellsMade;
            cell = new TableViewCell(QStringLiteral("Cell"));
        }
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(indexPath.section).arg(indexPath.item));
        return cell;
    }
    QWidget *viewForHeader(TableView *, int section) override
    {
        return headers ? new QLabel(QStringLiteral("Section %1").arg(section)) : nullptr;
    }
    qreal heightForHeader(TableView *, int) override { return headerHeight; }
    void willDisplayCell(TableView *, TableViewCell *, const IndexPath &indexPath) override { displayed << indexPath; }
    void didSelectRow(TableView *, const IndexPath &indexPath) override { chosen << indexPath; }
    bool canEditRow(TableView *, const IndexPath &) override { return editable; }
    void commitDeletion(TableView *tableView, const IndexPath &indexPath) override
    {
        deletionsAsked << indexPath;
        // The count drops before deleteRows, so the table's recount after the deletion agrees with
        // one row gone; the other order would give counts that do not add up, which the table
        // answers with a reload.
        --rows[indexPath.section];
        tableView->deleteRows({indexPath});
    }
};

// Drags from x to x + dx along the middle of a row, as a finger would.
void dragRow(TableView *table, int row, double x, double dx)
{
    // The vertical centre of the row's rectangle, kept for all three points so the drag is purely
    // sideways.
    const double y = table->rectForRow({0, row}).center().y();
    // Three points at 0, 50 and 100 ms: the start, halfway and the end of the drag.
    GestureDriver(table->viewport())
        .drag({{QPointF(x, y), 0}, {QPointF(x + dx / 2, y), 50}, {QPointF(x + dx, y), 100}});
}

} // namespace

class TableViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerHeights_data()
    {
        QTest::addColumn<bool>("headers");
        QTest::addColumn<qreal>("asked");
        QTest::addColumn<int>("secondSectionTop");
        QTest::addColumn<bool>("headerShows");
        // Two sections of one 44-high row; the second section's row top shows the headers' room.
        QTest::newRow("fixed height") << true << 35.0 << 35 + 44 + 35 << true;
        // The smallest positive double is not taken as a request for room: the second section's
        // row sits at 44 and no header shows.
        QTest::newRow("tiny positive height hides") << true << std::numeric_limits<double>::min() << 44 << false;
        // A zero height with a header view gives 28 per header, so 28 + 44 + 28 = 100.
        QTest::newRow("automatic with a view") << true << 0.0 << 28 + 44 + 28 << true;
        QTest::newRow("automatic without a view") << false << 0.0 << 44 << false;
    }

    void headerHeights()
    {
        QFETCH(bool, headers);
        QFETCH(qreal, asked);
        QFETCH(int, secondSectionTop);
        QFETCH(bool, headerShows);
        RowsScreen screen;
        screen.rows = {1, 1};
        screen.headers = headers;
        screen.headerHeight = asked;
        screen.view()->resize(200, 400);
        screen.view()->show();

        // Section 1's only row sits below section 0's header, section 0's row and section 1's
        // header.
        QCOMPARE(screen.tableView()->rectForRow({1, 0}).top(), secondSectionTop);
        QWidget *header = screen.tableView()->headerView(1);
        // A hidden header and no header at all both count as not showing.
        QCOMPARE(header && header->isVisible(), headerShows);
    }

    void onlyRowsInViewHaveCellsAndCellsAreReused()
    {
        RowsScreen screen;
        screen.rows = {1000};
        screen.view()->resize(200, 220);
        screen.view()->show();
        // 220 / 44 gives five rows that exactly fill the viewport; row 5 starts at 220, just
        // outside, and gets no cell.
        QCOMPARE(screen.cellsMade, 5);
        QVERIFY(screen.tableView()->cellForRow({0, 4}));
        QVERIFY(!screen.tableView()->cellForRow({0, 5}));

        // 44 * 500 puts row 500 at the top, so rows 500 to 504 show, reusing the five cells that
        // left the view.
        screen.tableView()->verticalScrollBar()->setValue(44 * 500);
        QCOMPARE(screen.cellsMade, 5);
        QCOMPARE(screen.tableView()->cellForRow({0, 500})->textLabel()->text(), QStringLiteral("0.500"));
        // willDisplayCell was last called for the bottom row now in view.
        QCOMPARE(screen.displayed.last(), (IndexPath{0, 504}));
        screen.tableView()->verticalScrollBar()->setValue(0);
        QCOMPARE(screen.cellsMade, 5);
        QCOMPARE(screen.tableView()->cellForRow({0, 0})->textLabel()->text(), QStringLiteral("0.0"));
    }

    void unknownIdentifierHasNoCell()
    {
        TableView table;
        table.registerCell(QStringLiteral("Known"), [] { return new TableViewCell(QStringLiteral("Known")); });
        QVERIFY(!table.dequeueReusableCell(QStringLiteral("Other")));
        std::unique_ptr<TableViewCell> cell(table.dequeueReusableCell(QStringLiteral("Known")));
        QCOMPARE(cell->reuseIdentifier(), QStringLiteral("Known"));
    }

    void clickSelectsAndRowReloadDeselects()
    {
        RowsScreen screen;
        screen.rows = {3};
        screen.view()->resize(200, 300);
        screen.view()->show();
        TableView *table = screen.tableView();

        // y = 54 falls in row 1, which spans 44 to 88.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(50, 44 + 10));
        QCOMPARE(screen.chosen, QList<IndexPath>{(IndexPath{0, 1})});
        QCOMPARE(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
        QVERIFY(table->cellForRow({0, 1})->isSelected());

        screen.displayed.clear();
        // Reloading asks the data source again and reports only that row as displayed; it also
        // drops the selection.
        table->reloadRows({{0, 1}});
        QCOMPARE(screen.displayed, QList<IndexPath>{(IndexPath{0, 1})});
        QVERIFY(!table->indexPathForSelectedRow());
        QVERIFY(!table->cellForRow({0, 1})->isSelected());

        // Below the last row: nothing is chosen.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(50, 3 * 44 + 10));
        // A drag from one row to another chooses neither.
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, QPoint(50, 10));
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, QPoint(50, 2 * 44 + 10));
        // Nor does a sideways drag that starts and ends on the same row.
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, QPoint(150, 10));
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        // Only the first click, on row 1, was ever chosen.
        QCOMPARE(screen.chosen.size(), 1);
    }

    void footerFollowsTheLastSection()
    {
        RowsScreen screen;
        screen.rows = {2, 1};
        auto *footer = new QLabel(QStringLiteral("footer"));
        footer->setMinimumHeight(50);
        screen.tableView()->setTableFooterView(footer);
        screen.view()->resize(200, 400);
        screen.view()->show();
        // No headers and a zero height give no header room, so three 44-high rows put the footer's
        // top at 132.
        QCOMPARE(footer->geometry().top(), 3 * 44);
        QVERIFY(footer->height() >= 50);
        QVERIFY(footer->isVisible());
    }

    void swipeUncoversDeleteThatAsksTheDataSource()
    {
        RowsScreen screen;
        screen.rows = {3};
        screen.editable = true;
        screen.view()->resize(300, 400);
        screen.view()->show();
        TableView *table = screen.tableView();
        TableViewCell *third = table->cellForRow({0, 2});

        // A short drag springs back; a long one keeps the button open, and the row is not chosen.
        dragRow(table, 1, 250, -30);
        // A 30 px pull falls short of what keeps the button open.
        QVERIFY(!table->rowShowingDelete());
        QCOMPARE(table->cellForRow({0, 1})->x(), 0);
        dragRow(table, 1, 250, -120);
        QCOMPARE(table->rowShowingDelete(), (IndexPath{0, 1}));
        // The open row's cell slides left by exactly the button width.
        QCOMPARE(table->cellForRow({0, 1})->x(), -RowDeleteSwipe::buttonWidth);
        auto *button = table->viewport()->findChild<QPushButton *>(QStringLiteral("deleteRowButton"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Delete"));
        // The button sits at the right edge of the 300-wide viewport, over row 1 from y 44 to 88.
        QCOMPARE(button->geometry(), QRect(300 - RowDeleteSwipe::buttonWidth, 44, RowDeleteSwipe::buttonWidth, 44));
        QVERIFY(screen.chosen.isEmpty());

        // A tap elsewhere only closes it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(50, 10));
        QVERIFY(!table->rowShowingDelete());
        QVERIFY(!button->isVisible());
        QVERIFY(screen.chosen.isEmpty());

        dragRow(table, 1, 250, -120);
        // The button runs commitDeletion, which shrinks the count and then deletes the row.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(screen.deletionsAsked, QList<IndexPath>{(IndexPath{0, 1})});
        QVERIFY(!table->rowShowingDelete());
        // The last row's cell moved up into the gap.
        QCOMPARE(table->cellForRow({0, 1}), third);
        QCOMPARE(third->geometry().top(), 44);
        // No third row remains, so nothing answers for {0, 2}.
        QVERIFY(!table->cellForRow({0, 2}));
    }

    void rowsCannotBeSweptUnlessTheDataSourceAllows()
    {
        RowsScreen screen;
        screen.rows = {2};
        screen.view()->resize(300, 400);
        screen.view()->show();
        // editable is false here, so canEditRow refuses and even the long drag leaves the row as
        // it was.
        dragRow(screen.tableView(), 0, 250, -120);
        QVERIFY(!screen.tableView()->rowShowingDelete());
        QCOMPARE(screen.tableView()->cellForRow({0, 0})->x(), 0);
    }

    void deletingSectionsMovesTheRestUp()
    {
        RowsScreen screen;
        screen.rows = {2, 1};
        screen.headers = true;
        screen.headerHeight = 30;
        screen.view()->resize(300, 400);
        screen.view()->show();
        TableView *table = screen.tableView();
        TableViewCell *lastRow = table->cellForRow({1, 0});
        QWidget *lastHeader = table->headerView(1);
        TableViewCell *gone = table->cellForRow({0, 0});

        // The data source drops a section before the table is told, so both agree that one section
        // is left.
        screen.rows = {1};
        table->deleteSections({0});
        QCOMPARE(table->cellForRow({0, 0}), lastRow);
        // Former section 1 is now section 0; its 30-high header sits above it, so its row starts
        // at 30.
        QCOMPARE(lastRow->geometry().top(), 30);
        QCOMPARE(table->headerView(0), lastHeader);
        QVERIFY(!table->cellForRow({1, 0}));
        // The faded-out cell is waiting for reuse.
        QVERIFY(!gone->isVisible());
        QCOMPARE(table->dequeueReusableCell(QStringLiteral("Cell")) != nullptr, true);
    }

    void countsThatDoNotAddUpReload()
    {
        RowsScreen screen;
        screen.rows = {3};
        screen.view()->resize(300, 400);
        screen.view()->show();
        screen.displayed.clear();
        // The data source lost two rows, the table is told of one.
        screen.rows = {1};
        // Three rows minus one deleted should leave two, but the data source has one, so the table
        // reloads: only row 0 is displayed anew and no row 1 is left.
        screen.tableView()->deleteRows({{0, 0}});
        QCOMPARE(screen.displayed, QList<IndexPath>{(IndexPath{0, 0})});
        QVERIFY(!screen.tableView()->cellForRow({0, 1}));
    }

    void backgroundViewFillsTheTable()
    {
        RowsScreen screen;
        // No rows at all, yet the background view still fills the table.
        screen.rows = {0};
        auto *background = new QLabel(QStringLiteral("Nothing here"));
        screen.tableView()->setBackgroundView(background);
        screen.view()->resize(300, 400);
        screen.view()->show();
        // The table puts the background into its viewport and sizes it to the viewport's whole
        // rectangle.
        QCOMPARE(background->parentWidget(), screen.tableView()->viewport());
        QCOMPARE(background->geometry(), screen.tableView()->viewport()->rect());
        QVERIFY(background->isVisible());
    }
};

APP_TEST_MAIN(TableViewTest)
#include "tst_tableview.moc"
