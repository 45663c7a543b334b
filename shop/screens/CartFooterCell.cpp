/*
 * Builds the cart footer: an item count and a total price stacked on the left, and a checkout
 * button on the right. Each updateTotals call rewrites the two labels from a Cart. Looks come from
 * style sheets, and the button takes the app's theme tint.
 */
#include "shop/screens/CartFooterCell.h"

#include "app/bars/AppColors.h"
#include "platform/foundation/Strings.h"
#include "shop/cart/Cart.h"
#include "shop/cart/ShopPrice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Strings;

CartFooterCell::CartFooterCell(QWidget *parent)
    : QWidget(parent)
    , m_totalItemsLabel(new QLabel(this))
    , m_totalPriceLabel(new QLabel(this))
    , m_payButton(new QPushButton(Strings::localized(u"checkout"_s), this))
{
    // The object name lets the #cartFooter selector style this widget alone, not its children;
    // WA_StyledBackground makes a plain QWidget paint that background.
    setObjectName(u"cartFooter"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#cartFooter{background:white;border-top:1px solid #e5e5ea;}"_s);
    m_totalItemsLabel->setStyleSheet(u"font-size:14px;color:#8e8e93;"_s);
    m_totalPriceLabel->setStyleSheet(u"font-size:22px;font-weight:700;color:#222;"_s);
    m_payButton->setCursor(Qt::PointingHandCursor);
    m_payButton->setMinimumSize(150, 48);
    m_payButton->setStyleSheet(
        u"QPushButton{background:%1;color:white;border:none;border-radius:6px;"
        "font-size:17px;font-weight:600;padding:0 20px;}"_s.arg(AppColors::themeTintColor().name()));

    auto *totals = new QVBoxLayout;
    totals->setSpacing(2);
    totals->addWidget(m_totalItemsLabel);
    totals->addWidget(m_totalPriceLabel);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    // Stretch 1 gives the totals all the spare width, so the button keeps its minimum size at the
    // right edge.
    row->addLayout(totals, 1);
    row->addWidget(m_payButton);
}

void CartFooterCell::updateTotals(const Cart &cart)
{
    const qint64 quantity = cart.totalQuantity();
    // Any count above one reads as the number plus the plural word, e.g. 3 gives "3 items"; one,
    // and also zero, show the single-item text.
    m_totalItemsLabel->setText(quantity > 1 ? QString::number(quantity) + u' ' + Strings::localized(u"items"_s)
                                            : Strings::localized(u"item_one"_s));
    m_totalPriceLabel->setText(formatPrice(cart.totalPrice()));
}
