#pragma once

#include "app/config/Tab.h"
#include "platform/ui/TableViewController.h"

#include <QList>
#include <optional>

// The "more" list of a drawer entry with more tabs than the tab bar holds: one row per tab,
// each pushing that tab's screen.
class MoreViewController : public platform::TableViewController
{
    Q_OBJECT

public:
    static inline const QString cellIdentifier = QStringLiteral("MyIdentifier");

    explicit MoreViewController(QObject *parent = nullptr);

    // Set before the screen shows.
    std::optional<QList<Tab>> items;

    int numberOfRows(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
};
