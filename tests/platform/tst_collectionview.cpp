/*
 * Tests CollectionView with a flow layout, fed by a Source that serves as both data source and
 * delegate. The tests cover item placement in both scroll directions, delegate sizes with
 * safe-area insets and supplementary views, cell reuse over a long list, reload, self-sizing cells
 * and tap selection. They also cover drag and flick scrolling under the manual animator clock,
 * wheel routing when the view sits in a scroll area, and the delegate's say over scrolling to the
 * top. Fixture registers the identifiers, wires up Source, shows the view and lays it out once, so
 * tests change layout settings and then call layoutIfNeeded again.
 */
#include "GestureDriver.h"
#include "MouseWheel.h"
#include "TestEnvironment.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace platform;
using Direction = CollectionViewFlowLayout::ScrollDirection;

namespace {

class TextCell : public CollectionViewCell
{
    Q_OBJECT

public:
    // Word wrap makes the label's height depend on its width, which selfSizingCellsTakeTheirHeight
    // relies on through heightForWidth.
    TextCell()
        : label(new QLabel)
    {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        (new QVBoxLayout(this))->addWidget(label);
    }
    QLabel *label;
};

// Items are numbered texts; per-item sizes, headers and footers when the test sets them.
class Source : public CollectionViewDataSource, public CollectionViewDelegate
{
public:
    // Each entry is one section's item count; by default there is one empty section.
    QList<int> counts{0};
    // Only paths listed here get a delegate size; any other path returns nullopt and uses the
    // layout's item size.
    QHash<IndexPath, QSize> sizes;
    QList<IndexPath> selected;
    bool allowTop = true;
    // Tests replace this to change cell contents before a reload.
    std::function<QString(const IndexPath &)> text = [](const IndexPath &p) { return QString::number(p.item); };

    int numberOfSections(CollectionView *) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView *, int section) override { return counts.at(section); }
    CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &indexPath) override
    {
        // The identifier must match the one Fixture registers.
        auto *cell = view->dequeueReusableCellAs<TextCell>(QStringLiteral("Text"), indexPath);
        cell->label->setText(text(indexPath));
        return cell;
    }
    CollectionReusableView *viewForSupplementaryElement(CollectionView *view, const QString &kind,
                                                        const IndexPath &indexPath) override
    {
        // Headers and footers both dequeue under "Footer", because Fixture registers that
        // identifier for both kinds.
        return view->dequeueReusableSupplementaryView(kind, QStringLiteral("Footer"), indexPath);
    }
    std::optional<QSize> sizeForItemAt(CollectionView *, const IndexPath &indexPath) override
    {
        return sizes.contains(indexPath) ? std::optional(sizes.value(indexPath)) : std::nullopt;
    }
    void didSelectItemAt(CollectionView *, const IndexPath &indexPath) override { selected << indexPath; }
    // Lets statusBarTapAsksDelegate refuse or allow the scroll to the top.
    bool scrollViewShouldScrollToTop(CollectionView *) override { return allowTop; }
};

struct Fixture
{
    // Declared before view, so it is destroyed after the view that points to it; members are
    // destroyed in reverse order.
    Source source;
    CollectionView view;

    explicit Fixture(QList<int> counts, QSize viewport = {300, 400})
    {
        source.counts = std::move(counts);
        view.registerCell(QStringLiteral("Text"), [] { return new TextCell; });
        for (const QString &kind : {CollectionView::elementKindSectionHeader, CollectionView::elementKindSectionFooter})
            view.registerSupplementaryView(kind, QStringLiteral("Footer"), [] { return new CollectionReusableView; });
        view.setDataSource(&source);
        view.setDelegate(&source);
        view.resize(viewport);
        view.show();
        // Runs the first layout, so frames and visible cells exist before a test inspects them.
        view.layoutIfNeeded();
    }

    // The layout's result is dereferenced unchecked, so the path must already be laid out.
    QRect frameOf(const IndexPath &path) { return *view.collectionViewLayout().layoutAttributesForItem(path); }
};

} // namespace

class CollectionViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flowLayoutPlacesItems_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<int>("item");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("content");
        // 300 x 400 view, 80 x 50 items, inset 10 all round, line spacing 5, item spacing 20:
        // three items fit across (10 + 80 + 20 + 80 + 20 + 80 <= 290).
        QTest::newRow("vertical first") << Direction::Vertical << 0 << QRect(10, 10, 80, 50)
                                        << QSize(300, 10 + 4 * 50 + 3 * 5 + 10);
        // The third item sits at x 10 + 80 + 20 + 80 + 20 = 210. Ten items in rows of three make
        // four rows: 10 + 200 + 15 + 10 = 235 high.
        QTest::newRow("vertical third in line")
            << Direction::Vertical << 2 << QRect(210, 10, 80, 50) << QSize(300, 235);
        // The next line starts one item height plus line spacing below the first, at 10 + 50 + 5 =
        // 65.
        QTest::newRow("vertical next line") << Direction::Vertical << 3 << QRect(10, 65, 80, 50) << QSize(300, 235);
        // Across is now the height: 10 + 50 + 20 + 50 + 20 + 50 + 20 + 50 + 20 + 50 <= 390.
        QTest::newRow("horizontal second")
            << Direction::Horizontal << 1 << QRect(10, 80, 80, 50) << QSize(10 + 2 * 80 + 5 + 10, 400);
        // The sixth item starts the second column at x 10 + 80 + 5 = 95.
        QTest::newRow("horizontal next line") << Direction::Horizontal << 5 << QRect(95, 10, 80, 50) << QSize(185, 400);
    }
    void flowLayoutPlacesItems()
    {
        QFETCH(Direction, direction);
        QFETCH(int, item);
        QFETCH(QRect, frame);
        QFETCH(QSize, content);
        Fixture f({10});
        CollectionViewFlowLayout &layout = f.view.collectionViewLayout();
        layout.setScrollDirection(direction);
        layout.setItemSize({80, 50});
        layout.setSectionInset({10, 10, 10, 10});
        layout.setMinimumLineSpacing(5);
        layout.setMinimumInteritemSpacing(20);
        // Settings changed after the first layout, so the layout must be rebuilt before frames are
        // read.
        f.view.layoutIfNeeded();
        QCOMPARE(f.frameOf({0, item}), frame);
        QCOMPARE(f.view.contentSize(), content);
    }

    void delegateSizesSafeAreaAndSupplementaryViews()
    {
        Fixture f({2, 1});
        CollectionViewFlowLayout &layout = f.view.collectionViewLayout();
        layout.setItemSize({300, 40});
        layout.setMinimumLineSpacing(0);
        layout.setHeaderReferenceSize({0, 20});
        layout.setFooterReferenceSize({0, 30});
        layout.setSectionInsetReference(CollectionViewFlowLayout::SectionInsetReference::FromSafeArea);
        f.view.setSafeAreaInsets({12, 0, 8, 0});
        f.source.sizes.insert({0, 1}, {100, 70});
        f.view.layoutIfNeeded();
        // The 12 left and 8 right safe-area margins narrow the 300-wide item to 280. Its y of 20
        // sits below the 20-high header.
        QCOMPARE(f.frameOf({0, 0}), QRect(12, 20, 280, 40));
        // The delegate's size replaces the item size here; zero line spacing puts it directly
        // below, at 20 + 40.
        QCOMPARE(f.frameOf({0, 1}), QRect(12, 60, 100, 70));
        // Section 1 starts after section 0's header of 20, items of 40 and 70 and footer of 30,
        // then its own header of 20.
        QCOMPARE(f.frameOf({1, 0}), QRect(12, 20 + 110 + 30 + 20, 280, 40));
        CollectionReusableView *footer = f.view.supplementaryView(CollectionView::elementKindSectionFooter, 0);
        QVERIFY(footer && footer->isVisible());
        // Unlike the items, the footer spans the full 300 width; it sits at 130, directly below
        // the section's last item.
        QCOMPARE(footer->geometry(), QRect(0, 130, 300, 30));
        QCOMPARE(footer->reuseIdentifier(), QStringLiteral("Footer"));
    }

    void makesOnlyVisibleCellsAndReusesThem()
    {
        // Starts empty and then reloads with 10000 items, so the cells are built by the reload.
        Fixture f({0});
        f.view.collectionViewLayout().setItemSize({300, 50});
        f.source.counts = {10000};
        f.view.reloadData();
        f.view.layoutIfNeeded();
        const int visible = int(f.view.visibleCells().size());
        QCOMPARE(visible, 7); // 400 / (50 + 10 spacing), the last one partly
        // A step of 173 is not a multiple of the 60-point row pitch, so cells pass through many
        // different offsets while being reused.
        for (int y = 0; y < f.view.contentSize().height(); y += 173)
            f.view.setContentOffset({0, y});
        f.view.setContentOffset({0, f.view.contentSize().height()});
        // Reuse keeps the widget count at no more than twice the visible count, however many items
        // scrolled past.
        QVERIFY2(f.view.cellWidgetCount() <= 2 * visible, qPrintable(QString::number(f.view.cellWidgetCount())));
        QCOMPARE(f.view.indexPathsForVisibleItems().last(), (IndexPath{0, 9999}));
        auto *last = qobject_cast<TextCell *>(f.view.cellForItem({0, 9999}));
        QCOMPARE(last->label->text(), QStringLiteral("9999"));
        // At the largest offset the last cell ends on the viewport's last pixel; QRect::bottom is
        // height - 1.
        QCOMPARE(last->geometry().bottom(), f.view.viewport()->height() - 1);

        f.view.scrollToTop();
        QCOMPARE(f.view.contentOffset(), QPoint(0, 0));
        QCOMPARE(f.view.indexPathsForVisibleItems().first(), (IndexPath{0, 0}));
    }

    void reloadReadsCountsAgain()
    {
        Fixture f({5});
        f.source.counts = {2};
        f.source.text = [](const IndexPath &p) { return QStringLiteral("new %1").arg(p.item); };
        f.view.reloadData();
        f.view.layoutIfNeeded();
        // The counts are read again, leaving only two items, and their text comes from the new
        // function.
        QCOMPARE(f.view.indexPathsForVisibleItems(), (QList<IndexPath>{{0, 0}, {0, 1}}));
        QCOMPARE(qobject_cast<TextCell *>(f.view.cellForItem({0, 1}))->label->text(), QStringLiteral("new 1"));
    }

    void selfSizingCellsTakeTheirHeight()
    {
        Fixture f({3});
        // Item 2 gets 81 words, enough to wrap over many lines at a width of 300.
        f.source.text = [](const IndexPath &p) { return QStringLiteral("word ").repeated(1 + p.item * 40); };
        // An estimated size turns on self-sizing, so frames take each cell's own height for the
        // width.
        f.view.collectionViewLayout().setEstimatedItemSize({300, 30});
        f.view.reloadData();
        f.view.layoutIfNeeded();
        QWidget holder; // a cell inside a window, as in the list, has a child's layout margins
        auto *probe = new TextCell;
        probe->setParent(&holder);
        probe->label->setText(f.source.text({0, 2}));
        const int expected = probe->heightForWidth(300);
        // Confirms the text really wrapped well past the 30-point estimate.
        QVERIFY(expected > 60);
        QCOMPARE(f.frameOf({0, 2}).height(), expected);
        QCOMPARE(f.view.cellForItem({0, 2})->height(), expected);
    }

    void tapSelectsItem()
    {
        Fixture f({4});
        f.view.collectionViewLayout().setItemSize({300, 50});
        f.view.layoutIfNeeded();
        // With the default spacing of 10 seen in makesOnlyVisibleCellsAndReusesThem, the second
        // item covers y 60 to 110, so y 80 hits item 1.
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(20, 80));
        QCOMPARE(f.source.selected, (QList<IndexPath>{{0, 1}}));
        QCOMPARE(f.view.indexPathsForSelectedItems(), (QList<IndexPath>{{0, 1}}));
        QVERIFY(f.view.cellForItem({0, 1})->isSelected());
        f.view.setAllowsSelection(false);
        // With selection off, this tap on item 0 must not reach the delegate.
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(f.source.selected.size(), 1);
    }

    void dragScrollsAndAFlickGlidesOn()
    {
        Fixture f({100});
        GestureDriver finger(f.view.viewport());
        // A drag that rests before the release stays where the finger left it.
        finger.drag({{{50, 300}, 1000}, {{52, 200}, 1100}, {{52, 100}, 1200}, {{52, 100}, 1500}});
        QCOMPARE(f.view.contentOffset(), QPoint(0, 200));
        QVERIFY(f.source.selected.isEmpty());

        // A flick at 2,000 points per second glides on, slowing down; a touch stops it and is no tap.
        Animator::setMode(Animator::Mode::Manual);
        auto restore = qScopeGuard([] { Animator::setMode(Animator::Mode::Instant); });
        // 200 points in 100 ms is 2,000 points per second, and the release comes with no pause, so
        // the speed carries on.
        finger.drag({{{50, 300}, 2000}, {{50, 200}, 2050}, {{50, 100}, 2100}, {{50, 100}, 2100}});
        QCOMPARE(f.view.contentOffset().y(), 400);
        Animator::advance(0.1);
        const int first = f.view.contentOffset().y();
        Animator::advance(0.1);
        const int second = f.view.contentOffset().y();
        // The glide keeps moving but slows down: the second 0.1 s covers less than the first.
        QVERIFY(first > 400 && second - first < first - 400);
        finger.tap({50, 50});
        QVERIFY(f.source.selected.isEmpty());
        Animator::advance(1.0);
        // Once the tap has stopped the glide, more clock time moves nothing.
        QCOMPARE(f.view.contentOffset().y(), second);

        // A glide ends at the end of the content.
        const int end = f.view.verticalScrollBar()->maximum();
        // Starting 400 before the end, a 200-point flick plus its glide would pass the end, so the
        // glide must stop there.
        f.view.setContentOffset({0, end - 400});
        finger.drag({{{50, 300}, 5000}, {{50, 200}, 5050}, {{50, 100}, 5100}, {{50, 100}, 5100}});
        Animator::advance(0.5);
        QCOMPARE(f.view.contentOffset().y(), end);
        // The glide's animation has ended, not just paused at the edge.
        QCOMPARE(Animator::runningCount(), 0);
    }

    // On its own a sideways list takes the up-and-down wheel; as a strip in a page it leaves that
    // wheel to the page and moves only with a sideways one.
    void sidewaysListTakesTheWheel_data()
    {
        QTest::addColumn<bool>("inPage");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<bool>("stripMoves");
        QTest::addColumn<bool>("pageMoves");
        QTest::newRow("alone, up-and-down wheel") << false << QPoint(0, -120) << true << false;
        QTest::newRow("in a page, up-and-down wheel") << true << QPoint(0, -120) << false << true;
        QTest::newRow("in a page, sideways wheel") << true << QPoint(-120, 0) << true << false;
    }
    void sidewaysListTakesTheWheel()
    {
        QFETCH(bool, inPage);
        QFETCH(QPoint, delta);
        QFETCH(bool, stripMoves);
        QFETCH(bool, pageMoves);
        Fixture f({50});
        f.view.collectionViewLayout().setScrollDirection(Direction::Horizontal);
        QScrollArea page;
        // The page would delete the fixture's view with itself.
        const auto release = qScopeGuard([&f] { f.view.setParent(nullptr); });
        if (inPage) {
            // A fixed height of 200 plus 2000 of spacing makes the column taller than the 600-high
            // page, so the page can scroll.
            f.view.setFixedHeight(200);
            auto *column = new QWidget;
            auto *layout = new QVBoxLayout(column);
            layout->addWidget(&f.view);
            layout->addSpacing(2000);
            page.setWidget(column);
            page.setWidgetResizable(true);
            page.resize(400, 600);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page, TestWait::limitMs));
        }
        f.view.layoutIfNeeded();
        QWidget *window = f.view.window();
        // The wheel event is sent to the window at the view's position, so the view decides
        // whether it or the page takes it; 120 is one notch.
        turnWheel(window, f.view.viewport()->mapTo(window, QPoint(100, 100)), delta);
        QCOMPARE(f.view.contentOffset().x() > 0, stripMoves);
        // A sideways list never moves vertically, whichever wheel turned.
        QCOMPARE(f.view.contentOffset().y(), 0);
        QCOMPARE(page.verticalScrollBar()->value() > 0, pageMoves);
    }

    void statusBarTapAsksDelegate()
    {
        Fixture f({100});
        f.view.setContentOffset({0, 500});
        f.source.allowTop = false;
        // The delegate refused, so the call reports false and the offset stays at 500.
        QVERIFY(!f.view.scrollToTopFromStatusBar());
        QCOMPARE(f.view.contentOffset().y(), 500);
        f.source.allowTop = true;
        QVERIFY(f.view.scrollToTopFromStatusBar());
        QCOMPARE(f.view.contentOffset().y(), 0);
    }
};

APP_TEST_MAIN(CollectionViewTest)
#include "tst_collectionview.moc"
