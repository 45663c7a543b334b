#pragma once

#include "platform/ui/IndexPath.h"

#include <QtGlobal>

class QWidget;

namespace platform {

class TableView;
class TableViewCell;

// How a table view sizes its rows and headers and what happens on display and selection.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;

    // A new view for a section's header, or nullptr for none. The table view takes it.
    virtual QWidget *viewForHeader(TableView *tableView, int section);
    // Zero or less means automatic: the table view's sectionHeaderHeight when the section has a
    // header view, else none. A positive height below one pixel takes no room and shows nothing.
    virtual qreal heightForHeader(TableView *tableView, int section);
    virtual int heightForRow(TableView *tableView, const IndexPath &indexPath);

    // Each time a row is about to come into view, after its cell was made or reloaded.
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath)
    {
        Q_UNUSED(tableView)
        Q_UNUSED(cell)
        Q_UNUSED(indexPath)
    }
    // The user selected a row; it is the table view's selected row already.
    virtual void didSelectRow(TableView *tableView, const IndexPath &indexPath)
    {
        Q_UNUSED(tableView)
        Q_UNUSED(indexPath)
    }
};

} // namespace platform
