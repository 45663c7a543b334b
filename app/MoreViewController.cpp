/*
 * Lists the tabs that do not fit the tab bar. The row count comes from items, cells are reused by
 * cellIdentifier, and choosing a row hands that tab to pushScreenForTab. numberOfRows gives 0
 * while items is unset, so the rows never read an absent list.
 */
#include "app/MoreViewController.h"

#include "app/PushScreenForTab.h"
#include "app/TabIcon.h"
#include "app/bars/AppColors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TintedIcon.h"

#include <QLabel>

namespace {
const QSize rowIconSize(26, 26);
} // namespace

MoreViewController::MoreViewController(QObject *parent)
    : platform::TableViewController(parent)
{
}

int MoreViewController::numberOfRows(platform::TableView *, int)
{
    return items ? int(items->size()) : 0;
}

platform::TableViewCell *MoreViewController::cellForRow(platform::TableView *tableView,
                                                        const platform::IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(cellIdentifier);
    // A new cell is made only when none is waiting for reuse.
    if (!cell)
        cell = new platform::TableViewCell(cellIdentifier);
    const Tab &tab = items->at(indexPath.item);
    cell->textLabel()->setText(tab.name.value_or(QString()));
    // The icon the tab would have in the tab bar, drawn as the bar draws a chosen one.
    cell->setImage(platform::tintedIcon(tabIcon(tab), AppColors::themeTintColor(), rowIconSize));
    return cell;
}

void MoreViewController::didSelectRow(platform::TableView *, const platform::IndexPath &indexPath)
{
    // The row index is the position in items, the same order the rows were built in.
    pushScreenForTab(this, items->at(indexPath.item));
}
