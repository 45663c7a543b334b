#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/RowDeleteSwipe.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

namespace platform {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A vertical list of sections, each with an optional header view and rows. Only the rows in view
// have cell widgets; cells leaving the view wait in a queue per reuse identifier. A footer view
// may follow the last section, a background view fills the view behind the rows. Clicking a row
// selects it and tells the delegate; dragging a row the data source lets delete to the left
// uncovers its "Delete" button (see RowDeleteSwipe). The data is read on the first layout unless
// reloadData came first.
class TableView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<TableViewCell *()>;

    explicit TableView(QWidget *parent = nullptr);

    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }

    // Makes the cells of an identifier when its queue is empty.
    void registerCell(const QString &identifier, CellFactory factory);
    // A queued cell of that identifier, else a registered one, else nullptr.
    TableViewCell *dequeueReusableCell(const QString &identifier);

    void reloadData();
    // Asks the data source again for these rows, without animation; they lose their selection.
    void reloadRows(const QList<IndexPath> &indexPaths);
    // Takes out rows or whole sections the data source no longer has: their cells fade away and
    // the rows after them move up. When the data source's counts do not match, reloads instead.
    void deleteRows(const QList<IndexPath> &indexPaths);
    void deleteSections(const QList<int> &sections);

    // The row whose "Delete" button shows, if any.
    std::optional<IndexPath> rowShowingDelete() const { return m_swipe.row(); }

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRow(const IndexPath &indexPath);
    void deselectRow(const IndexPath &indexPath);

    // The cell shown for a row, nullptr when the row is not in view.
    TableViewCell *cellForRow(const IndexPath &indexPath) const { return m_visibleCells.value(indexPath); }
    QWidget *headerView(int section) const;
    QRect rectForRow(const IndexPath &indexPath) const;
    std::optional<IndexPath> indexPathForRow(const QPoint &viewportPoint) const;

    // The view after the last section; the table takes it.
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_footerView; }
    // Fills the view behind the rows (and shows through where there are none); the table takes it.
    void setBackgroundView(QWidget *view);
    QWidget *backgroundView() const { return m_backgroundView; }

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height) { m_rowHeight = height; }
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height) { m_sectionHeaderHeight = height; }
    // Room above the first section, for a status bar over the table.
    int topContentInset() const { return m_topContentInset; }
    void setTopContentInset(int inset);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    // Transparent lets whatever is behind the table show through.
    void setBackgroundColor(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct SectionGeometry
    {
        int top = 0;
        int headerHeight = 0;
        QList<int> rowTops;
        QList<int> rowHeights;
    };

    void computeGeometry();
    void layoutVisible();
    void enqueue(TableViewCell *cell);
    TableViewCell *makeCell(const IndexPath &indexPath);
    bool isValid(const IndexPath &indexPath) const;
    void clearHeaders();
    // Moves the cells and headers that stay to the positions newPath gives them (none: gone), fades
    // the others away, then lays out the new counts (or reloads when they are not expectedRows).
    using PathMapping = std::function<std::optional<IndexPath>(const IndexPath &)>;
    void removeAnimated(const PathMapping &newPath, const QList<int> &expectedRows);
    QList<int> rowCounts() const;
    void fadeAway(QWidget *view, std::function<void(QWidget *)> done);
    void confirmDeletion(const IndexPath &indexPath);

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_factories;
    QHash<QString, QList<TableViewCell *>> m_queues;
    QHash<IndexPath, TableViewCell *> m_visibleCells;
    QHash<int, QPointer<QWidget>> m_headers;
    QList<SectionGeometry> m_sections;
    QPointer<QWidget> m_footerView;
    QPointer<QWidget> m_backgroundView;
    RowDeleteSwipe m_swipe;
    bool m_pressClosedSwipe = false;
    int m_footerTop = 0;
    int m_contentHeight = 0;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressedRow;
    QPoint m_pressPoint;
    bool m_loaded = false;
    int m_topContentInset = 0;
    int m_rowHeight = 44;
    qreal m_sectionHeaderHeight = 28;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
};

} // namespace platform
