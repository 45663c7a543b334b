/*
 * Default delegate answers: no header view, a header height of zero (which the table treats as
 * automatic), and every row at the table's rowHeight.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace platform {

QWidget *TableViewDelegate::viewForHeader(TableView *tableView, int section)
{
    Q_UNUSED(tableView)
    Q_UNUSED(section)
    return nullptr;
}

qreal TableViewDelegate::heightForHeader(TableView *tableView, int section)
{
    Q_UNUSED(tableView)
    Q_UNUSED(section)
    return 0;
}

int TableViewDelegate::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    Q_UNUSED(indexPath)
    return tableView->rowHeight();
}

} // namespace platform
