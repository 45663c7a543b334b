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

    virtual int numberOfSections(TableView *tableView) { Q_UNUSED(tableView) return 1; }
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    // The cell for a row, usually from TableView::dequeueReusableCell. The table view takes it.
    virtual TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;
};

} // namespace platform
