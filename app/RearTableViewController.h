#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewController.h"

#include <QPointer>
#include <QPushButton>
#include <optional>

// The drawer menu: one table section per configuration section, one row per entry. Choosing a
// row builds a new front screen for the entry ("showFeed"); a "custom" entry opens its address
// outside the app instead. The about button at the foot opens the about dialog.
class RearTableViewController : public platform::TableViewController
{
    Q_OBJECT

public:
    static inline const QString showFeedSegue = QStringLiteral("showFeed");
    static constexpr int sectionHeaderHeight = 35;

    explicit RearTableViewController(QObject *parent = nullptr);

    std::optional<platform::IndexPath> selectedIndexPath() const { return m_selectedIndexPath; }
    QWidget *statusBarBackground() const { return m_statusBarBackground; }
    QWidget *headerView() const { return m_headerView; }
    QWidget *footerView() const { return m_footerView; }
    QPushButton *aboutButton() const { return m_aboutButton; }

    int numberOfSections(platform::TableView *tableView) override;
    int numberOfRows(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void willDisplayCell(platform::TableView *tableView, platform::TableViewCell *cell,
                         const platform::IndexPath &indexPath) override;
    QWidget *viewForHeader(platform::TableView *tableView, int section) override;
    qreal heightForHeader(platform::TableView *tableView, int section) override;
    void didSelectRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    bool shouldPerformSegue(const QString &identifier, const QVariant &sender) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

    // The about button's action: the about dialog, on the next turn of the event loop.
    void launchAboutWithParamSender();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void centreAboutButtonInRevealedPart();

    QPointer<QWidget> m_statusBarBackground;
    QPointer<QWidget> m_headerView;
    std::optional<platform::IndexPath> m_selectedIndexPath;
    QPointer<QWidget> m_footerView;
    QPointer<QPushButton> m_aboutButton;
};
