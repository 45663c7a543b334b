#include "app/MoreViewController.h"

#include "app/PushScreenForTab.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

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
    if (!cell)
        cell = new platform::TableViewCell(cellIdentifier);
    cell->textLabel()->setText(items->at(indexPath.item).name.value_or(QString()));
    return cell;
}

void MoreViewController::didSelectRow(platform::TableView *, const platform::IndexPath &indexPath)
{
    pushScreenForTab(this, items->at(indexPath.item));
}
