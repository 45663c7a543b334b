#pragma once

#include "platform/ui/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

// What a table view shows: sections of rows. IndexPath::item is the row.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView *tableView)
    {
        Q_UNUSED(tableView)
        return 1;
    }
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    // The cell for a row, usually from TableView::dequeueReusableCell. The table view takes it.
    virtual TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;

    // Whether the user may delete the row by dragging it aside.
    virtual bool canEditRow(TableView *tableView, const IndexPath &indexPath)
    {
        Q_UNUSED(tableView)
        Q_UNUSED(indexPath)
        return false;
    }
    // The user pressed the row's "Delete": remove it from the data, then from the table view
    // (deleteRows or deleteSections).
    virtual void commitDeletion(TableView *tableView, const IndexPath &indexPath)
    {
        Q_UNUSED(tableView)
        Q_UNUSED(indexPath)
    }
};

} // namespace platform
