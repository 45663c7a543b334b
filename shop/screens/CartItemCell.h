#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

class CartItem;
class QLabel;

namespace platform {
class ImageView;
class Stepper;
} // namespace platform

// One line of the cart: picture, name, chosen options or category, quantity, line total, and a
// stepper that changes the quantity within the cart's limits. It holds its line weakly: the cart
// owns the lines, and a stepper tap on a line that is gone does nothing.
class CartItemCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static inline const QString reuseIdentifier = QStringLiteral("CartItemCell");
    static constexpr double stepperScale = 0.8;

    explicit CartItemCell(QWidget *parent = nullptr);

    // Runs after the stepper changed the line's quantity.
    std::function<void()> cartItemQuantityChangedCallback;

    void configure(const std::shared_ptr<CartItem> &item);
    std::shared_ptr<CartItem> cartItem() const { return m_cartItem.lock(); }

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *quantityLabel() const { return m_quantityLabel; }
    QLabel *availabilityLabel() const { return m_availabilityLabel; }
    platform::Stepper *quantityStepper() const { return m_quantityStepper; }
    platform::ImageView *productImageView() const { return m_productImageView; }

    void prepareForReuse() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name, shortened with an ellipsis to the label's width.
    void showName();
    void quantityStepperValueChanged(double value);
    void showQuantity(qint64 quantity);

    std::weak_ptr<CartItem> m_cartItem;
    QString m_name;
    QLabel *m_nameLabel;
    QLabel *m_priceLabel;
    QLabel *m_quantityLabel;
    QLabel *m_availabilityLabel;
    platform::Stepper *m_quantityStepper;
    platform::ImageView *m_productImageView;
};
