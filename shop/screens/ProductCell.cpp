/*
 * Fills a product tile from its product: configure shows the first picture, the name as the
 * caption and the text from priceText in a label added under the caption. The label switches
 * between plain and rich text as priceText chooses.
 */
#include "shop/screens/ProductCell.h"

#include "shop/cart/ShopPrice.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ProductCell::ProductCell(QWidget *parent)
    : ShopTile(parent)
    , m_commentLabel(new QLabel)
{
    // Plain until configure sees a sale, so any "<" in shop text shows as typed.
    m_commentLabel->setTextFormat(Qt::PlainText);
    textLayout()->addWidget(m_commentLabel);
}

void ProductCell::configure()
{
    if (!product)
        return;
    const auto &images = product->images;
    showPicture(images && !images->isEmpty() ? images->first().src : std::nullopt);
    captionLabel()->setText(product->name.value_or(QString()));
    Qt::TextFormat format = Qt::PlainText;
    const QString text = priceText(*product, &format);
    // The format is set before the text, so the text is read in the format chosen for it.
    m_commentLabel->setTextFormat(format);
    m_commentLabel->setText(text);
}

QString ProductCell::priceText(const WooProduct &product, Qt::TextFormat *format)
{
    *format = Qt::PlainText;
    if (!product.priceAmount)
        return {};
    const QString price = formatPrice(*product.priceAmount);
    // Example: price 8 and regular 10 make 8 < 10, a sale. A regular price of 8, or none, gives
    // just "8" formatted.
    if (!product.regularPriceAmount || !(*product.priceAmount < *product.regularPriceAmount))
        return price;
    // Our own markup around escaped amounts: the currency symbol is a setting and may hold "<" or "&".
    *format = Qt::RichText;
    return u"<span style=\"color:#ff3b30; text-decoration:line-through;\">%1</span> %2"_s.arg(
        formatPrice(*product.regularPriceAmount).toHtmlEscaped(), price.toHtmlEscaped());
}
