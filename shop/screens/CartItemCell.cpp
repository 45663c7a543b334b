/*
 * Lays out one cart line as a table cell and keeps it in step with its CartItem. configure fills
 * the labels and stepper from the item and remembers it. Stepper changes go through
 * quantityStepperValueChanged, which checks the shared cart before raising a quantity, writes the
 * new quantity to the line, and runs cartItemQuantityChangedCallback. An event filter re-elides
 * the name whenever its label is resized. prepareForReuse drops the callback and the line, so a
 * reused cell cannot act on its old row.
 */
#include "shop/screens/CartItemCell.h"

#include "app/bars/AppColors.h"
#include "platform/foundation/HtmlEntities.h"
#include "platform/foundation/Strings.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Stepper.h"
#include "shop/cart/Cart.h"
#include "shop/cart/ShopPrice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int imageSide = 60;

// Every label of the cell is built here, so all of them show plain text and none of them renders
// markup.
QLabel *styledLabel(const QString &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Product names, options and categories come from the shop's server.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// A variation's options come first. Otherwise the first category's name is shown with its entities
// decoded, or an empty string when the product has no categories.
QString availabilityText(const CartItem &item)
{
    if (item.variation())
        return item.variation()->optionsText();
    const auto &categories = item.product()->categories;
    // A term's name stays as the shop sent it, HTML-escaped, for the rich text of the details.
    return categories && !categories->isEmpty()
               ? platform::decodedHtmlEntities(categories->first().name.value_or(QString()))
               : QString();
}
} // namespace

CartItemCell::CartItemCell(QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
    , m_nameLabel(styledLabel(u"font-size:16px;font-weight:600;color:#222;"_s, this))
    , m_priceLabel(styledLabel(u"font-size:16px;font-weight:600;color:#222;"_s, this))
    , m_quantityLabel(styledLabel(u"font-size:13px;color:#8e8e93;"_s, this))
    , m_availabilityLabel(styledLabel(u"font-size:13px;color:#8e8e93;"_s, this))
    , m_quantityStepper(new platform::Stepper(this))
    , m_productImageView(new platform::ImageView(this))
{
    setBackgroundColor(Qt::white);
    // The cell lays out its own labels.
    textLabel()->hide();
    m_productImageView->setFixedSize(imageSide, imageSide);
    m_productImageView->setCornerRadius(6);
    m_priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long name gives way to the price and stepper beside it.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The filter catches the name label's resizes, so showName can shorten the name again to the
    // new width.
    m_nameLabel->installEventFilter(this);
    m_quantityStepper->setScale(stepperScale);
    m_quantityStepper->setTintColor(AppColors::themeTintColor());
    // No zero-unit lines: a line leaves the cart by deletion only.
    m_quantityStepper->setMinimum(1);
    m_quantityStepper->setStepValue(1);
    connect(m_quantityStepper, &platform::Stepper::valueChanged, this, &CartItemCell::quantityStepperValueChanged);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_availabilityLabel);
    texts->addWidget(m_quantityLabel);
    texts->addStretch();
    auto *trailing = new QVBoxLayout;
    trailing->addStretch();
    trailing->addWidget(m_priceLabel, 0, Qt::AlignRight);
    trailing->addWidget(m_quantityStepper, 0, Qt::AlignRight);
    trailing->addStretch();
    // Picture, then the texts taking all spare width, then price over stepper, placed in the
    // layout the base cell set on itself.
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->setSpacing(12);
    row->addWidget(m_productImageView);
    row->addLayout(texts, 1);
    row->addLayout(trailing);
}

void CartItemCell::configure(const std::shared_ptr<CartItem> &item)
{
    m_cartItem = item;
    const WooProduct &product = *item->product();
    // The full name is kept so each resize elides from it, not from text that was already
    // shortened.
    m_name = product.name.value_or(QString());
    showName();
    m_priceLabel->setText(formatPrice(item->total()));
    m_availabilityLabel->setText(availabilityText(*item));
    showQuantity(item->quantity());
    // "+" stops where the cart would refuse one more unit.
    const qint64 limit = Cart::unitLimit(product, item->variation().get());
    // The maximum never drops below the current quantity, so a line already over the limit keeps
    // its value in range; e.g. quantity 5 with a limit of 3 gives a maximum of 5.
    m_quantityStepper->setMaximum(double(std::max(item->quantity(), limit)));
    m_quantityStepper->setValue(double(item->quantity()));
    const auto &images = product.images;
    // Without pictures the view is cleared, so a reused cell does not show a previous product's
    // image.
    if (images && !images->isEmpty())
        platform::ImageLoader::setImage(m_productImageView, images->first().src.value_or(QUrl()));
    else
        m_productImageView->setImage({});
}

void CartItemCell::showName()
{
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(m_name, Qt::ElideRight, m_nameLabel->width()));
}

bool CartItemCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nameLabel && event->type() == QEvent::Resize)
        showName();
    // The event still goes on to the base class; the filter only watches and never consumes it.
    return TableViewCell::eventFilter(watched, event);
}

void CartItemCell::prepareForReuse()
{
    // Cleared so a reused cell cannot call into the screen for an old row before it is configured
    // again.
    cartItemQuantityChangedCallback = {};
    m_cartItem.reset();
}

void CartItemCell::showQuantity(qint64 quantity)
{
    m_quantityLabel->setText(platform::Strings::localized(u"quantity"_s) + u": "_s + QString::number(quantity));
}

void CartItemCell::quantityStepperValueChanged(double value)
{
    const std::shared_ptr<CartItem> line = m_cartItem.lock();
    // The line may have left the cart since configure; a tap on it is then ignored.
    if (!line)
        return;
    const qint64 wanted = qRound64(value);
    const qint64 current = line->quantity();
    // A value equal to the line's own quantity, such as the reset below would report, changes
    // nothing.
    if (wanted == current)
        return;
    if (wanted > current) {
        // Judged on the quantity asked for, as if the units up to it were added one by one.
        const CartItem before(line->product(), line->variation(), wanted - 1);
        if (!Cart::shared().canAdd(*line->product(), line->variation().get(), &before)) {
            // Refused: the stepper returns to the line's quantity, which stays unchanged.
            m_quantityStepper->setValue(double(current));
            return;
        }
    }
    // Lowering needs no check, because the stepper's minimum of 1 keeps the quantity above zero.
    line->setQuantity(wanted);
    showQuantity(wanted);
    // The screen learns of the change only through this callback, and uses it to refresh totals
    // and rows.
    if (cartItemQuantityChangedCallback)
        cartItemQuantityChangedCallback();
}
