/*
 * Shows rows grouped in sections from a data source and a delegate, backing only the rows in view
 * with cell widgets. computeGeometry turns row counts and heights into per-section row tops and
 * sets the scroll range. layoutVisible returns cells that left the view to per-identifier reuse
 * queues, asks the data source for cells of rows coming into view, and places headers, the swiped
 * row and the footer. Reloads, animated deletions, selection and swipe-to-delete all end in these
 * two calls, in that order. The first resize triggers the initial reloadData.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Animator.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

namespace platform {

namespace {
constexpr int scrollStep = 20;
// A press that moves further than this is a drag, not a tap.
constexpr int tapSlop = 10;
// Duration, in seconds, of the fade-out given to deleted rows and headers.
constexpr double deletionFadeSeconds = 0.25;
} // namespace

TableView::TableView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_swipe(viewport(), [this](const IndexPath &indexPath) { confirmDeletion(indexPath); })
{
    setFrameShape(QFrame::NoFrame);
    // Rows always take the viewport's full width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(scrollStep);
}

void TableView::registerCell(const QString &identifier, CellFactory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    // operator[] creates an empty queue for an unknown identifier.
    QList<TableViewCell *> &queue = m_queues[identifier];
    if (!queue.isEmpty()) {
        // The most recently queued cell is reused and reset before it is handed out.
        TableViewCell *cell = queue.takeLast();
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = m_factories.constFind(identifier);
    // An identifier with neither queued cells nor a factory gives nullptr.
    return factory == m_factories.constEnd() ? nullptr : (*factory)();
}

void TableView::reloadData()
{
    // The swipe is closed before its cell goes back to a queue.
    m_swipe.close();
    for (TableViewCell *cell : std::as_const(m_visibleCells))
        enqueue(cell);
    m_visibleCells.clear();
    // Reloading always drops the selection.
    m_selected.reset();
    // Once set, resizeEvent relayouts instead of reloading.
    m_loaded = true;
    clearHeaders();
    // Without a data source there are no sections, rows or headers.
    const int sections = m_dataSource ? m_dataSource->numberOfSections(this) : 0;
    for (int section = 0; section < sections; ++section) {
        // Headers are asked for once per reload and placed on the viewport. Sections without one
        // have no entry.
        QWidget *header = m_delegate ? m_delegate->viewForHeader(this, section) : nullptr;
        if (header) {
            header->setParent(viewport());
            m_headers.insert(section, header);
        }
    }
    computeGeometry();
    layoutVisible();
}

void TableView::reloadRows(const QList<IndexPath> &indexPaths)
{
    for (const IndexPath &indexPath : indexPaths) {
        if (m_selected == indexPath)
            m_selected.reset();
        // Taking the cell out of m_visibleCells makes layoutVisible ask the data source for a
        // fresh one.
        if (TableViewCell *cell = m_visibleCells.take(indexPath))
            enqueue(cell);
    }
    layoutVisible();
}

void TableView::deleteRows(const QList<IndexPath> &indexPaths)
{
    // The counts the data source must report afterwards, from the current geometry minus each
    // valid deleted path. Sections of 3 and 2 rows, deleting (0,1), expect 2 and 2.
    QList<int> expected = rowCounts();
    for (const IndexPath &indexPath : indexPaths) {
        if (isValid(indexPath))
            --expected[indexPath.section];
    }
    removeAnimated(
        [&indexPaths](const IndexPath &path) -> std::optional<IndexPath> {
            if (indexPaths.contains(path))
                return std::nullopt;
            // A surviving row moves up by the number of deleted rows above it in its section.
            // Deleting (0,1) and (0,3) maps (0,4) to (0,2).
            const auto before = std::count_if(indexPaths.begin(), indexPaths.end(), [&path](const IndexPath &gone) {
                return gone.section == path.section && gone.item < path.item;
            });
            return IndexPath{path.section, path.item - int(before)};
        },
        expected);
}

void TableView::deleteSections(const QList<int> &sections)
{
    QList<int> expected;
    const QList<int> counts = rowCounts();
    for (int section = 0; section < counts.size(); ++section) {
        if (!sections.contains(section))
            expected.append(counts.at(section));
    }
    removeAnimated(
        [&sections](const IndexPath &path) -> std::optional<IndexPath> {
            if (sections.contains(path.section))
                return std::nullopt;
            // A surviving section moves up by the number of deleted sections before it. Deleting
            // section 1 of three maps section 2 to 1.
            const auto before = std::count_if(sections.begin(), sections.end(),
                                              [&path](int gone) { return gone < path.section; });
            return IndexPath{path.section - int(before), path.item};
        },
        expected);
}

void TableView::removeAnimated(const PathMapping &newPath, const QList<int> &expectedRows)
{
    m_swipe.close();
    QHash<IndexPath, TableViewCell *> staying;
    // Cells are re-keyed by their new paths. Deleted rows fade out, then go back to a queue.
    for (auto it = m_visibleCells.cbegin(); it != m_visibleCells.cend(); ++it) {
        if (const auto moved = newPath(it.key()))
            staying.insert(*moved, it.value());
        else
            fadeAway(it.value(), [this](QWidget *cell) { enqueue(static_cast<TableViewCell *>(cell)); });
    }
    m_visibleCells = staying;
    if (m_selected)
        m_selected = newPath(*m_selected);
    // A header is placed like the first row of its section.
    QHash<int, QPointer<QWidget>> headers;
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it) {
        if (const auto moved = newPath({it.key(), 0}))
            headers.insert(moved->section, it.value());
        else if (it.value())
            fadeAway(it.value(), [](QWidget *header) { header->deleteLater(); });
    }
    m_headers = headers;

    QList<int> actual;
    const int sections = m_dataSource ? m_dataSource->numberOfSections(this) : 0;
    for (int section = 0; section < sections; ++section)
        actual.append(m_dataSource->numberOfRows(this, section));
    // When the data source disagrees with the expected counts, a full reload replaces the animated
    // update. For example, it expects 2 rows but reports 3.
    if (actual != expectedRows)
        return reloadData();
    computeGeometry();
    layoutVisible();
}

QList<int> TableView::rowCounts() const
{
    QList<int> counts;
    // The counts come from the last computeGeometry, not from the data source.
    for (const SectionGeometry &section : m_sections)
        counts.append(int(section.rowTops.size()));
    return counts;
}

void TableView::fadeAway(QWidget *view, std::function<void(QWidget *)> done)
{
    // Under the rows that stay, which move into its place; the background stays under everything.
    view->lower();
    if (m_backgroundView)
        m_backgroundView->lower();
    // The callback checks this pointer, so a widget deleted during the fade is skipped.
    QPointer<QWidget> fading = view;
    Animator::fade(view, 1.0, 0.0, AnimationOptions{deletionFadeSeconds, 0.0, AnimationCurve::EaseInOut},
                   [fading, done = std::move(done)](bool) {
                       if (!fading)
                           return;
                       // The widget's graphics effect is cleared before done runs, so a reused
                       // cell carries none over.
                       fading->setGraphicsEffect(nullptr);
                       done(fading);
                   });
}

void TableView::confirmDeletion(const IndexPath &indexPath)
{
    layoutVisible();
    // commitDeletion only receives a path that exists in the current geometry.
    if (m_dataSource && isValid(indexPath))
        m_dataSource->commitDeletion(this, indexPath);
}

void TableView::selectRow(const IndexPath &indexPath)
{
    if (!isValid(indexPath))
        return;
    // Rows without a cell are drawn selected or not from m_selected when makeCell creates them.
    if (m_selected) {
        if (TableViewCell *old = m_visibleCells.value(*m_selected))
            old->setSelected(false);
    }
    m_selected = indexPath;
    if (TableViewCell *cell = m_visibleCells.value(indexPath))
        cell->setSelected(true);
}

void TableView::deselectRow(const IndexPath &indexPath)
{
    // Only the current selection can be deselected. Any other path is ignored.
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell *cell = m_visibleCells.value(indexPath))
        cell->setSelected(false);
}

QWidget *TableView::headerView(int section) const
{
    return m_headers.value(section);
}

QRect TableView::rectForRow(const IndexPath &indexPath) const
{
    if (!isValid(indexPath))
        return {};
    const SectionGeometry &section = m_sections.at(indexPath.section);
    // In content coordinates, before subtracting the scroll offset.
    return QRect(0, section.rowTops.at(indexPath.item), viewport()->width(), section.rowHeights.at(indexPath.item));
}

std::optional<IndexPath> TableView::indexPathForRow(const QPoint &viewportPoint) const
{
    // The viewport point is moved into content coordinates. Rows are then searched in order.
    const int y = viewportPoint.y() + verticalScrollBar()->value();
    for (int s = 0; s < m_sections.size(); ++s) {
        const SectionGeometry &section = m_sections.at(s);
        for (int row = 0; row < section.rowTops.size(); ++row) {
            if (y >= section.rowTops.at(row) && y < section.rowTops.at(row) + section.rowHeights.at(row))
                return IndexPath{s, row};
        }
    }
    return std::nullopt;
}

void TableView::setTableFooterView(QWidget *view)
{
    // The table deletes a replaced footer. Setting the same view again keeps it.
    if (m_footerView != view)
        delete m_footerView.data();
    m_footerView = view;
    if (view)
        view->setParent(viewport());
    computeGeometry();
    layoutVisible();
}

void TableView::setBackgroundView(QWidget *view)
{
    if (m_backgroundView != view)
        delete m_backgroundView.data();
    m_backgroundView = view;
    if (!view)
        return;
    view->setParent(viewport());
    // Fills the viewport and is lowered beneath every cell. resizeEvent keeps it sized.
    view->setGeometry(viewport()->rect());
    view->lower();
    view->show();
}

void TableView::setTopContentInset(int inset)
{
    // An unchanged inset skips recomputing geometry.
    if (inset == m_topContentInset)
        return;
    m_topContentInset = inset;
    computeGeometry();
    layoutVisible();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Existing cells update here. New cells take the style in makeCell.
    for (TableViewCell *cell : std::as_const(m_visibleCells))
        cell->setShowsSeparator(style == SeparatorStyle::SingleLine);
}

void TableView::setBackgroundColor(const QColor &color)
{
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    viewport()->setPalette(palette);
    // The viewport fills only for a colour that is not fully transparent. The table itself never
    // fills, so the viewport's colour is what shows.
    viewport()->setAutoFillBackground(color.alpha() > 0);
    setAutoFillBackground(false);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_backgroundView)
        m_backgroundView->setGeometry(viewport()->rect());
    // The first resize loads the data, so rows are first computed against a real viewport size.
    if (!m_loaded)
        return reloadData();
    computeGeometry();
    layoutVisible();
}

void TableView::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx)
    Q_UNUSED(dy)
    layoutVisible();
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    // Taking the press keeps the release (which selects) coming here.
    const bool left = event->button() == Qt::LeftButton;
    event->setAccepted(left);
    if (!left)
        return;
    // The pressed row and point are compared on release to tell a tap from a drag.
    m_pressedRow = indexPathForRow(event->position().toPoint());
    m_pressPoint = event->position().toPoint();
    // While a row shows its button, a press elsewhere only closes it.
    const auto open = m_swipe.row();
    // True when a row other than the pressed one has its button open.
    m_pressClosedSwipe = open && open != m_pressedRow;
    if (m_pressClosedSwipe) {
        m_swipe.close();
        layoutVisible();
    }
    // Only rows the data source allows to be edited can start a swipe, and not with a press that
    // just closed one.
    if (!m_pressClosedSwipe && m_pressedRow && m_dataSource && m_dataSource->canEditRow(this, *m_pressedRow))
        m_swipe.press(*m_pressedRow, m_pressPoint);
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    // When the swipe helper handles the move, the pending tap is dropped so the release cannot
    // select.
    if (m_swipe.move(event->position().toPoint())) {
        m_pressedRow.reset();
        layoutVisible();
    }
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    // Read before release(), which may change which row is open.
    const bool wasOpen = m_swipe.row().has_value();
    const bool swiped = m_swipe.release();
    if (swiped || m_pressClosedSwipe || wasOpen) {
        // A tap on the open row itself closes it too.
        if (!swiped)
            m_swipe.close();
        m_pressedRow.reset();
        m_pressClosedSwipe = false;
        layoutVisible();
        return;
    }
    // A row is chosen by pressing and releasing on it, not by a drag, even one that ends there.
    const QPoint point = event->position().toPoint();
    const auto indexPath = indexPathForRow(point);
    // Pressing at (10,10) and releasing at (15,14) moves a Manhattan length of 9, within tapSlop,
    // so it is a tap.
    const bool chosen = indexPath && indexPath == m_pressedRow && (point - m_pressPoint).manhattanLength() <= tapSlop;
    m_pressedRow.reset();
    if (!chosen)
        return;
    selectRow(*indexPath);
    if (m_delegate)
        m_delegate->didSelectRow(this, *indexPath);
}

void TableView::computeGeometry()
{
    m_sections.clear();
    // Content starts below the top inset, so row 0 of section 0 begins at m_topContentInset.
    int top = m_topContentInset;
    const int sections = m_dataSource ? m_dataSource->numberOfSections(this) : 0;
    for (int s = 0; s < sections; ++s) {
        SectionGeometry section;
        section.top = top;
        const qreal asked = m_delegate ? m_delegate->heightForHeader(this, s) : 0;
        // A positive delegate height wins. Otherwise a section with a header widget gets
        // m_sectionHeaderHeight, and a section without one gets 0. 0.5 becomes 0 and 24.4 becomes
        // 24.
        const qreal height = asked > 0 ? asked : (m_headers.value(s) ? m_sectionHeaderHeight : 0);
        // A header below one pixel is the way to have none at all.
        section.headerHeight = height < 1 ? 0 : qRound(height);
        top += section.headerHeight;
        // m_dataSource is non-null here, since sections is 0 without it.
        const int rows = m_dataSource->numberOfRows(this, s);
        for (int row = 0; row < rows; ++row) {
            // With a delegate every row asks for its height. Otherwise all rows share m_rowHeight.
            const int rowHeight = m_delegate ? m_delegate->heightForRow(this, {s, row}) : m_rowHeight;
            section.rowTops.append(top);
            section.rowHeights.append(rowHeight);
            top += rowHeight;
        }
        m_sections.append(section);
    }
    m_footerTop = top;
    if (m_footerView)
        top += qMax(m_footerView->sizeHint().height(), m_footerView->minimumHeight());
    m_contentHeight = top;
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content that fits gives a range of 0 to 0. An 800-pixel content in a 600-pixel viewport
    // scrolls from 0 to 200.
    verticalScrollBar()->setRange(0, qMax(0, m_contentHeight - viewport()->height()));
}

void TableView::layoutVisible()
{
    const int offset = verticalScrollBar()->value();
    const int width = viewport()->width();
    // The visible band in content coordinates.
    const QRect visible(0, offset, width, viewport()->height());
    // Rows that left the view (or no longer exist) free their cells first, for the rows coming in.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (isValid(it.key()) && rectForRow(it.key()).intersects(visible)) {
            ++it;
        } else {
            enqueue(it.value());
            it = m_visibleCells.erase(it);
        }
    }
    for (int s = 0; s < m_sections.size(); ++s) {
        const SectionGeometry &section = m_sections.at(s);
        if (QWidget *header = m_headers.value(s)) {
            header->setGeometry(0, section.top - offset, width, section.headerHeight);
            // Headers follow their section's top and hide when the section's header height is 0.
            header->setVisible(section.headerHeight > 0);
        }
        for (int row = 0; row < section.rowTops.size(); ++row) {
            const IndexPath indexPath{s, row};
            const QRect rect = rectForRow(indexPath);
            // Rows outside the band get no cell.
            if (!rect.intersects(visible))
                continue;
            TableViewCell *cell = m_visibleCells.value(indexPath);
            const bool appearing = !cell;
            if (appearing) {
                cell = makeCell(indexPath);
                m_visibleCells.insert(indexPath, cell);
            }
            const bool swiped = m_swipe.row() == indexPath;
            // The swiped row is shifted sideways by the swipe offset and raised over its
            // neighbours. Its button sits at the unshifted row rect.
            cell->setGeometry(rect.translated(swiped ? m_swipe.offset() : 0, -offset));
            if (swiped) {
                m_swipe.placeButton(rect.translated(0, -offset));
                cell->raise();
            }
            // show and willDisplayCell run only for a cell that just came into view, not on every
            // layout pass.
            if (appearing) {
                cell->show();
                if (m_delegate)
                    m_delegate->willDisplayCell(this, cell, indexPath);
            }
        }
    }
    if (!m_swipe.row() || !m_visibleCells.contains(*m_swipe.row()))
        m_swipe.placeButton({});
    if (m_footerView) {
        // The footer fills from m_footerTop to the end of the content.
        m_footerView->setGeometry(0, m_footerTop - offset, width, m_contentHeight - m_footerTop);
        m_footerView->show();
    }
}

TableViewCell *TableView::makeCell(const IndexPath &indexPath)
{
    TableViewCell *cell = m_dataSource->cellForRow(this, indexPath);
    // A null cell from the data source is replaced by one with an empty identifier, which enqueue
    // deletes instead of queuing.
    if (!cell)
        cell = new TableViewCell(QString());
    cell->setParent(viewport());
    cell->setShowsSeparator(m_separatorStyle == SeparatorStyle::SingleLine);
    cell->setSelected(m_selected == indexPath);
    return cell;
}

void TableView::enqueue(TableViewCell *cell)
{
    cell->hide();
    cell->setSelected(false);
    // A cell without a reuse identifier cannot be dequeued, so it is deleted instead.
    if (cell->reuseIdentifier().isEmpty()) {
        cell->deleteLater();
        return;
    }
    m_queues[cell->reuseIdentifier()].append(cell);
}

bool TableView::isValid(const IndexPath &indexPath) const
{
    // Bounds come from the computed geometry, so a path is valid only after computeGeometry has
    // counted its row.
    return indexPath.section >= 0 && indexPath.section < m_sections.size() && indexPath.item >= 0
           && indexPath.item < m_sections.at(indexPath.section).rowTops.size();
}

void TableView::clearHeaders()
{
    for (const QPointer<QWidget> &header : std::as_const(m_headers))
        delete header.data();
    m_headers.clear();
}

} // namespace platform
