/*
 * Gives a screen a table view, made on first view request, for which the screen itself is both
 * data source and delegate.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/TableView.h"

namespace platform {

TableViewController::TableViewController(QObject *parent)
    : ViewController(parent)
{
}

TableView *TableViewController::tableView()
{
    // Loads the view first, so callers get the table rather than null.
    loadViewIfNeeded();
    return m_tableView;
}

void TableViewController::loadView()
{
    m_tableView = new TableView;
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    setView(m_tableView);
}

} // namespace platform
