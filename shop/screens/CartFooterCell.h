#pragma once

#include <QWidget>

class Cart;
class QLabel;
class QPushButton;

// The foot of the cart screen: how many items, what they cost together, and the pay button.
class CartFooterCell : public QWidget
{
    Q_OBJECT

public:
    explicit CartFooterCell(QWidget *parent = nullptr);

    void updateTotals(const Cart &cart);

    QLabel *totalItemsLabel() const { return m_totalItemsLabel; }
    QLabel *totalPriceLabel() const { return m_totalPriceLabel; }
    QPushButton *payButton() const { return m_payButton; }

private:
    QLabel *m_totalItemsLabel;
    QLabel *m_totalPriceLabel;
    QPushButton *m_payButton;
};
