#pragma once

#include "shop/models/WooProductCategory.h"
#include "shop/screens/ShopTile.h"

#include <memory>

// One square tile of the category strip: the category's picture and name.
class CategoryCell : public ShopTile
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("CategoryCell");

    using ShopTile::ShopTile;

    std::shared_ptr<WooProductCategory> category;

    void configure();
};
