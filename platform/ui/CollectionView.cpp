/*
 * Shows a flow layout's elements as widgets, creating, hiding and reusing them as the content
 * scrolls. A layout pass (updateVisibleElements) rereads the data source's counts when a reload is
 * pending, sets the scroll bar ranges from the layout's content size, and calls showElements for
 * the visible rectangle. showElements queues widgets that left the rectangle, fetches the missing
 * ones from the data source, measures self-sizing cells and places everything. The scroll bars
 * hold the content offset, so every offset change returns through scrollContentsBy to another
 * pass. Mouse events turn presses into taps, drags and glides, and selection is a set of index
 * paths applied to cells as they appear.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ScreenMetrics.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace platform {
namespace {

using Kind = CollectionViewFlowLayout::Attributes::Kind;

// The "cell/" prefix keeps cell queues apart from supplementary queues, which start with their
// kind: identifier "Row" gives "cell/Row" for a cell but "SectionHeader/Row" for a header.
QString cellQueue(const QString &identifier)
{
    return QStringLiteral("cell/") + identifier;
}

QString supplementaryQueue(const QString &kind, const QString &identifier)
{
    return kind + u'/' + identifier;
}

// How many rounds of self-sizing a layout pass allows before it keeps what it has.
constexpr int maximumSizingRounds = 4;
// A press that moves further than this is a drag, not a tap.
constexpr int tapSlop = 10;

} // namespace

CollectionView::CollectionView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_safeAreaInsets(ScreenMetrics::safeAreaInsets().toMargins())
{
    m_layout.attach(this);
    setFrameShape(QFrame::NoFrame);
    // Phone lists show no scroll bars; the bars still hold the offset and take the wheel.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bars stay hidden but still take wheel and arrow steps, 20 points each.
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

CollectionView::~CollectionView()
{
    // Undoes the attach made in the constructor before the view's members are destroyed.
    m_layout.attach(nullptr);
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    // A new source, or nullptr, drops every shown widget into the queues; with nullptr the next
    // pass finds zero sections.
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate = delegate;
    // The delegate can give explicit item sizes, which stop self-sizing in showElements, so frames
    // computed with the old delegate are dropped.
    m_layout.invalidateLayout();
}

void CollectionView::registerCell(const QString &identifier, CellFactory factory)
{
    // Registering an identifier again replaces its factory.
    m_cellFactories.insert(identifier, std::move(factory));
}

void CollectionView::registerSupplementaryView(const QString &kind, const QString &identifier,
                                               SupplementaryFactory factory)
{
    m_supplementaryFactories.insert(supplementaryQueue(kind, identifier), std::move(factory));
}

// A queued cell has already had prepareForReuse; only cells newly made by a factory add to
// m_cellWidgets, so reuse does not inflate the count. An unregistered identifier with an empty
// queue gives nullptr.
CollectionViewCell *CollectionView::dequeueReusableCell(const QString &identifier, const IndexPath &indexPath)
{
    Q_UNUSED(indexPath)
    if (auto *queued = qobject_cast<CollectionViewCell *>(takeQueued(cellQueue(identifier))))
        return queued;
    const auto factory = m_cellFactories.constFind(identifier);
    if (factory == m_cellFactories.cend())
        return nullptr;
    CollectionViewCell *cell = (*factory)();
    // The identifier is stored on the cell so that enqueue later files it under the same queue it
    // is taken from.
    cell->m_reuseIdentifier = identifier;
    // Parenting to the viewport makes the view own the widget and clips it to the visible area.
    cell->setParent(viewport());
    ++m_cellWidgets;
    return cell;
}

CollectionReusableView *CollectionView::dequeueReusableSupplementaryView(const QString &kind, const QString &identifier,
                                                                         const IndexPath &indexPath)
{
    Q_UNUSED(indexPath)
    const QString key = supplementaryQueue(kind, identifier);
    if (CollectionReusableView *queued = takeQueued(key))
        return queued;
    const auto factory = m_supplementaryFactories.constFind(key);
    if (factory == m_supplementaryFactories.cend())
        return nullptr;
    // Supplementary views are built like cells but are not counted in m_cellWidgets.
    CollectionReusableView *view = (*factory)();
    view->m_reuseIdentifier = identifier;
    view->setParent(viewport());
    return view;
}

CollectionReusableView *CollectionView::takeQueued(const QString &queueKey)
{
    auto queue = m_queues.find(queueKey);
    if (queue == m_queues.end() || queue->isEmpty())
        return nullptr;
    // Takes the most recently queued view; an unknown key or an empty queue gives nullptr.
    CollectionReusableView *view = queue->takeLast();
    view->prepareForReuse();
    return view;
}

void CollectionView::enqueue(CollectionReusableView *view, const QString &queueKey)
{
    // Queued views are only hidden, never deleted; they stay children of the viewport.
    view->hide();
    m_queues[queueKey].append(view);
}

void CollectionView::reloadData()
{
    // Every shown widget goes back to its queue, so the data source's next cellForItemAt calls
    // reuse them.
    for (CollectionViewCell *cell : std::as_const(m_visibleCells))
        enqueue(cell, cellQueue(cell->reuseIdentifier()));
    m_visibleCells.clear();
    for (auto it = m_visibleSupplementary.cbegin(); it != m_visibleSupplementary.cend(); ++it)
        enqueue(it.value(), supplementaryQueue(it.key().kind, it.value()->reuseIdentifier()));
    m_visibleSupplementary.clear();
    m_selected.clear();
    // The counts are reread at the start of the next layout pass, not here.
    m_needsReload = true;
    m_layout.invalidateLayout();
}

int CollectionView::numberOfItemsInSection(int section) const
{
    // Sections outside the counts read in the last pass report zero items.
    return section >= 0 && section < m_counts.size() ? m_counts.at(section) : 0;
}

void CollectionView::setNeedsLayout()
{
    if (m_layoutPending)
        return;
    // Several calls before the event loop runs post one queued pass.
    m_layoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // A pass run in between, by layoutIfNeeded for example, clears the flag, and the
            // queued call then does nothing.
            if (m_layoutPending)
                updateVisibleElements();
        },
        Qt::QueuedConnection);
}

void CollectionView::layoutIfNeeded()
{
    // A layout that has not been prepared also forces a pass, so frames are available right after
    // setup.
    if (m_layoutPending || m_needsReload || !m_layout.m_prepared)
        updateVisibleElements();
}

void CollectionView::updateVisibleElements()
{
    // Changing the scroll ranges can clamp a bar's value, which calls scrollContentsBy and would
    // start a nested pass; this guard lets that call return at once.
    if (m_updating)
        return;
    m_updating = true;
    m_layoutPending = false;
    if (m_needsReload) {
        m_needsReload = false;
        m_counts.clear();
        if (m_dataSource) {
            const int sections = m_dataSource->numberOfSections(this);
            for (int section = 0; section < sections; ++section)
                m_counts.append(m_dataSource->numberOfItemsInSection(this, section));
        }
    }
    // Measuring cells can change the content size and every frame after them, so the ranges and
    // elements are redone while sizes change. For example, round one places cells at estimated
    // heights and measures three of them; round two shows the corrected frames. After four rounds
    // the last frames stay.
    for (int round = 0; round < maximumSizingRounds; ++round) {
        updateScrollBars();
        if (!showElements(QRect(contentOffset(), viewport()->size())))
            break;
    }
    m_updating = false;
}

bool CollectionView::showElements(const QRect &visible)
{
    const QList<CollectionViewFlowLayout::Attributes> elements = m_layout.layoutAttributesForElements(visible);
    QSet<IndexPath> wantedCells;
    QSet<SupplementaryKey> wantedSupplementary;
    for (const auto &element : elements) {
        if (element.kind == Kind::Cell)
            wantedCells.insert(element.indexPath);
        else
            wantedSupplementary.insert(
                {element.kind == Kind::Header ? elementKindSectionHeader : elementKindSectionFooter,
                 element.indexPath.section});
    }
    // Cells not in the visible rectangle are queued; erase returns the next entry, so the loop
    // advances without ++it.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (wantedCells.contains(it.key())) {
            ++it;
            continue;
        }
        enqueue(it.value(), cellQueue(it.value()->reuseIdentifier()));
        it = m_visibleCells.erase(it);
    }
    for (auto it = m_visibleSupplementary.begin(); it != m_visibleSupplementary.end();) {
        if (wantedSupplementary.contains(it.key())) {
            ++it;
            continue;
        }
        enqueue(it.value(), supplementaryQueue(it.key().kind, it.value()->reuseIdentifier()));
        it = m_visibleSupplementary.erase(it);
    }

    const QPoint offset = contentOffset();
    bool sizesChanged = false;
    for (const auto &element : elements) {
        CollectionReusableView *view = nullptr;
        if (element.kind == Kind::Cell) {
            CollectionViewCell *cell = m_visibleCells.value(element.indexPath);
            // Only a cell newly entering the visible set gets its selected state from m_selected
            // and triggers willDisplayCell; cells already shown keep theirs.
            if (!cell && m_dataSource && (cell = m_dataSource->cellForItemAt(this, element.indexPath))) {
                cell->setSelected(m_selected.contains(element.indexPath));
                m_visibleCells.insert(element.indexPath, cell);
                if (m_delegate)
                    m_delegate->willDisplayCell(this, cell, element.indexPath);
            }
            // A cell is measured once per index path, only when the layout self-sizes and the
            // delegate gives no explicit size for it.
            const bool measures = cell && m_layout.selfSizing() && !m_layout.m_measured.contains(element.indexPath)
                                  && !(m_delegate && m_delegate->sizeForItemAt(this, element.indexPath));
            if (measures) {
                const bool vertical = scrollsVertically();
                // Vertical lists fit the height to the layout's width; horizontal lists take the
                // width from the size hint and keep the layout's height.
                const QSize size = vertical ? cell->systemLayoutSizeFitting(element.frame.width())
                                            : QSize(cell->sizeHint().width(), element.frame.height());
                // The measuring call comes first so that a size change found earlier cannot
                // short-circuit it.
                sizesChanged = m_layout.setMeasuredSize(element.indexPath, size) || sizesChanged;
            }
            view = cell;
        } else {
            const SupplementaryKey key{element.kind == Kind::Header ? elementKindSectionHeader
                                                                    : elementKindSectionFooter,
                                       element.indexPath.section};
            view = m_visibleSupplementary.value(key);
            if (!view && m_dataSource
                && (view = m_dataSource->viewForSupplementaryElement(this, key.kind, element.indexPath))) {
                m_visibleSupplementary.insert(key, view);
                if (m_delegate)
                    m_delegate->willDisplaySupplementaryView(this, view, key.kind, element.indexPath);
            }
        }
        if (view) {
            // Frames are in content coordinates; subtracting the offset gives viewport
            // coordinates: a frame at y 300 with offset y 250 lands at y 50.
            view->setGeometry(element.frame.translated(-offset));
            view->show();
        }
    }
    // True makes updateVisibleElements run another round with the new sizes.
    return sizesChanged;
}

void CollectionView::updateScrollBars()
{
    const QSize content = m_layout.collectionViewContentSize();
    const QSize area = viewport()->size();
    verticalScrollBar()->setPageStep(area.height());
    // The range ends where the last page fills the viewport: 1200 points of content in an
    // 800-point viewport gives 0 to 400; content shorter than the viewport gives 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    QList<IndexPath> paths = m_visibleCells.keys();
    // Sorted by IndexPath order; visibleCells follows the same order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    QList<CollectionViewCell *> cells;
    for (const IndexPath &path : indexPathsForVisibleItems())
        cells.append(m_visibleCells.value(path));
    return cells;
}

CollectionViewCell *CollectionView::cellForItem(const IndexPath &indexPath) const
{
    return m_visibleCells.value(indexPath);
}

CollectionReusableView *CollectionView::supplementaryView(const QString &kind, int section) const
{
    return m_visibleSupplementary.value({kind, section});
}

std::optional<IndexPath> CollectionView::indexPathForItemAt(const QPoint &viewportPoint)
{
    // Viewport coordinates become content coordinates, and a one-point rectangle there asks the
    // layout only for elements under the point; headers and footers never match.
    const QPoint point = viewportPoint + contentOffset();
    for (const auto &element : m_layout.layoutAttributesForElements(QRect(point, QSize(1, 1)))) {
        if (element.kind == Kind::Cell && element.frame.contains(point))
            return element.indexPath;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    // Only shown cells are searched; a queued cell gives nullopt.
    for (auto it = m_visibleCells.cbegin(); it != m_visibleCells.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

int CollectionView::cellWidgetCount() const
{
    return m_cellWidgets;
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    QList<IndexPath> paths = m_selected.values();
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CollectionView::selectItem(const IndexPath &indexPath)
{
    if (!m_allowsMultipleSelection) {
        // In single selection, other items are deselected first so their shown cells lose the
        // mark; selecting an already selected item keeps it selected.
        for (const IndexPath &other : indexPathsForSelectedItems()) {
            if (other != indexPath)
                deselectItem(other);
        }
    }
    m_selected.insert(indexPath);
    if (CollectionViewCell *cell = cellForItem(indexPath))
        cell->setSelected(true);
}

void CollectionView::deselectItem(const IndexPath &indexPath)
{
    m_selected.remove(indexPath);
    if (CollectionViewCell *cell = cellForItem(indexPath))
        cell->setSelected(false);
}

// Taps are the only way the delegate hears of selection changes. With multiple selection, tapping
// a selected item toggles it off; with single selection, tapping the selected item reports
// didSelect again, and previously selected items are reported as deselected before the new
// selection.
void CollectionView::tapped(const IndexPath &indexPath)
{
    if (!m_allowsSelection)
        return;
    if (m_allowsMultipleSelection && m_selected.contains(indexPath)) {
        deselectItem(indexPath);
        if (m_delegate)
            m_delegate->didDeselectItemAt(this, indexPath);
        return;
    }
    const QList<IndexPath> previous = indexPathsForSelectedItems();
    selectItem(indexPath);
    if (!m_delegate)
        return;
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &other : previous) {
            if (other != indexPath)
                m_delegate->didDeselectItemAt(this, other);
        }
    }
    m_delegate->didSelectItemAt(this, indexPath);
}

QPoint CollectionView::contentOffset() const
{
    // The content offset lives in the scroll bar values.
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CollectionView::setContentOffset(const QPoint &offset)
{
    // The pending pass runs first so the bar ranges match the current content; otherwise the new
    // value would be clamped to stale ranges.
    layoutIfNeeded();
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

QSize CollectionView::contentSize()
{
    return m_layout.collectionViewContentSize();
}

bool CollectionView::scrollsVertically() const
{
    return m_layout.scrollDirection() == CollectionViewFlowLayout::ScrollDirection::Vertical;
}

void CollectionView::scrollToTop()
{
    // A glide left running would move the content again after the jump.
    m_kinetic.stop();
    setContentOffset({0, 0});
}

void CollectionView::scrollToItem(const IndexPath &indexPath)
{
    layoutIfNeeded();
    const std::optional<QRect> frame = m_layout.layoutAttributesForItem(indexPath);
    if (!frame)
        return;
    const QRect visible(contentOffset(), viewport()->size());
    QPoint target = visible.topLeft();
    // Scrolls as little as shows the item: an item above the view or taller than it goes to the
    // top. With the view at 0..799 and a frame at 900..999, the else branch sets y to 999 - 800 +
    // 1 = 200, showing 200..999. An item the layout does not know leaves the offset as it is.
    if (frame->top() < visible.top() || frame->height() > visible.height())
        target.setY(frame->top());
    else if (frame->bottom() > visible.bottom())
        target.setY(frame->bottom() - visible.height() + 1);
    if (frame->left() < visible.left() || frame->width() > visible.width())
        target.setX(frame->left());
    else if (frame->right() > visible.right())
        target.setX(frame->right() - visible.width() + 1);
    setContentOffset(target);
}

bool CollectionView::scrollToTopFromStatusBar()
{
    // With no delegate the view always scrolls.
    if (m_delegate && !m_delegate->scrollViewShouldScrollToTop(this))
        return false;
    scrollToTop();
    return true;
}

void CollectionView::setSafeAreaInsets(const QMargins &insets)
{
    // Unchanged insets cause no relayout.
    if (m_safeAreaInsets == insets)
        return;
    m_safeAreaInsets = insets;
    m_layout.changed();
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes widths and the visible area, so the layout is recomputed and the widgets
    // placed now, not on a later pass.
    m_layout.invalidateLayout();
    updateVisibleElements();
}

void CollectionView::scrollContentsBy(int dx, int dy)
{
    // The deltas are not needed because each pass places every widget from the current offset.
    Q_UNUSED(dx)
    Q_UNUSED(dy)
    updateVisibleElements();
    // The signal and the delegate call come after the widgets are in their new places.
    Q_EMIT didScroll();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void CollectionView::mousePressEvent(QMouseEvent *event)
{
    // Remembering that the press stopped a glide keeps the release from counting as a tap on
    // whatever was under the moving content.
    m_pressStoppedGlide = m_kinetic.stop();
    m_pressPoint = event->position().toPoint();
    m_pressOffset = contentOffset();
    m_dragging = false;
    m_dragVelocity.reset();
    m_dragVelocity.add(TouchSample::of(*event));
    event->accept();
}

void CollectionView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressPoint)
        return;
    // Only movement along the scroll axis can start a drag, and only past 10 points; after that
    // every move follows. Press at y 100: a move to 105 does nothing, a move to 115 sets the
    // offset 15 points below the press offset, so the content moves with the pointer.
    m_dragVelocity.add(TouchSample::of(*event));
    const QPoint moved = event->position().toPoint() - *m_pressPoint;
    const bool vertical = scrollsVertically();
    const int along = vertical ? moved.y() : moved.x();
    if (!m_dragging && std::abs(along) <= tapSlop)
        return;
    m_dragging = true;
    setContentOffset(vertical ? QPoint(m_pressOffset.x(), m_pressOffset.y() - along)
                              : QPoint(m_pressOffset.x() - along, m_pressOffset.y()));
}

void CollectionView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A tap needs no drag, no stopped glide, and at most 10 points of total movement, off-axis
    // movement included.
    const bool isTap = m_pressPoint && !m_dragging && !m_pressStoppedGlide
                       && (point - *m_pressPoint).manhattanLength() <= tapSlop;
    const bool dragged = m_pressPoint && m_dragging;
    // The press state is cleared before tap handling, so a move event without a new press is
    // ignored.
    m_pressPoint.reset();
    m_dragging = false;
    if (dragged) {
        m_dragVelocity.add(TouchSample::of(*event));
        const bool vertical = scrollsVertically();
        const QPointF speed = m_dragVelocity.velocity();
        // The glide starts with the drag's speed along the scroll axis only.
        m_kinetic.glide(vertical ? Qt::Vertical : Qt::Horizontal, vertical ? speed.y() : speed.x());
    }
    if (!isTap)
        return;
    if (const std::optional<IndexPath> indexPath = indexPathForItemAt(point))
        tapped(*indexPath);
}

void CollectionView::wheelEvent(QWheelEvent *event)
{
    const bool horizontal = !scrollsVertically();
    if (horizontal && event->angleDelta().x() == 0) {
        // A strip inside a page or a list leaves the up-and-down wheel to what it sits in (a sideways
        // wheel or a drag moves the strip); a sideways list on its own takes it as its only wheel.
        if (isInsideScrollArea())
            event->ignore();
        else
            QCoreApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    // Vertical lists, and sideways wheels on horizontal lists, take the default scrolling.
    QAbstractScrollArea::wheelEvent(event);
}

bool CollectionView::isInsideScrollArea() const
{
    // Every ancestor is checked, not only the direct parent.
    for (const QWidget *outer = parentWidget(); outer; outer = outer->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(outer))
            return true;
    }
    return false;
}

} // namespace platform
