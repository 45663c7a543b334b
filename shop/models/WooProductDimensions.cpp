/*
 * Reads a product's length, width and height as the shop's texts, unconverted; variations reuse
 * this through WooProductVariationDimensions.
 */
#include "shop/models/WooProductDimensions.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductDimensions WooProductDimensions::fromJson(const QJsonObject &json)
{
    WooProductDimensions dimensions;
    const WooJsonReader read(json);
    read.text("length"_L1, dimensions.length);
    read.text("width"_L1, dimensions.width);
    read.text("height"_L1, dimensions.height);
    return dimensions;
}
