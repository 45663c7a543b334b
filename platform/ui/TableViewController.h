#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {

class TableView;

// A screen whose view is a table view that it feeds and answers itself.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    explicit TableViewController(QObject *parent = nullptr);

    TableView *tableView();

protected:
    void loadView() override;

private:
    TableView *m_tableView = nullptr;
};

} // namespace platform
