#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class Cart;
class CartFooterCell;
class QLabel;

namespace platform {
class TableView;
}

// The cart's lines in a table, each with a quantity stepper and swipe-to-delete, and a footer
// with the totals and the pay button, which leads to the web checkout ("showCheckout"). A cart
// without units shows its empty message instead, and no footer.
class CartViewController : public platform::ViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 80;
    static constexpr double stateFadeSeconds = 0.15;

    explicit CartViewController(QObject *parent = nullptr);

    platform::TableView *tableView() const;
    CartFooterCell *cartFooter() const;
    QLabel *emptyCartLabel() const;

    // On the cart-updated notification: new totals and the state that fits them.
    void refreshCartDisplay();

    int numberOfSections(platform::TableView *tableView) override;
    int numberOfRows(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    bool canEditRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void commitDeletion(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    int heightForRow(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showState();
    void quantityChanged();

    Cart &m_cart;
    QPointer<platform::TableView> m_tableView;
    QPointer<CartFooterCell> m_cartFooter;
    QPointer<QLabel> m_emptyCartLabel;
};
