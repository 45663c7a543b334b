#pragma once

#include "shop/models/WooProduct.h"
#include "shop/screens/ShopTile.h"

#include <memory>

// One product tile: its first picture, its name and its price, the regular price struck through
// in front when the product is on sale.
class ProductCell : public ShopTile
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("ProductCell");

    explicit ProductCell(QWidget *parent = nullptr);

    std::shared_ptr<WooProduct> product;

    QLabel *commentLabel() const { return m_commentLabel; }
    void configure();

    // The price text of product: empty without a price.
    static QString priceText(const WooProduct &product, Qt::TextFormat *format);

private:
    QLabel *m_commentLabel;
};
