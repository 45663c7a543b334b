#pragma once

#include "shop/models/WooProductDimensions.h"

// A variation's size: the same fields, read the same way, as a product's.
struct WooProductVariationDimensions : WooProductDimensions
{
    static WooProductVariationDimensions fromJson(const QJsonObject &json)
    {
        return {WooProductDimensions::fromJson(json)};
    }
};
