#pragma once

#include "shop/models/WooProductVariationAttribute.h"
#include "shop/models/WooProductVariationDimensions.h"
#include "shop/models/WooProductVariationDownload.h"
#include "shop/models/WooProductVariationImage.h"
#include "shop/models/WooSellable.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One variation of a variable product (a colour, a size) with its own price and stock. Shared by
// reference: a cart line and the choice offered hold the same one. Its names differ from the
// product's in three places: downloadExiry, backOrdersAllowed and the text shippingClassID.
struct WooProductVariation : WooSellable
{
    std::optional<bool> visible = true;
    std::optional<QList<WooProductVariationDownload>> downloads;
    std::optional<qint64> downloadExiry = -1;
    std::optional<bool> backOrdersAllowed;
    std::optional<WooProductVariationDimensions> dimensions;
    std::optional<QString> shippingClassID;
    std::optional<WooProductVariationImage> image;
    std::optional<QList<WooProductVariationAttribute>> attributes;

    static WooProductVariation fromJson(const QJsonObject &json);

    // The chosen options, "Color: Red, Size: M"; empty without attributes.
    QString optionsText() const;
};
