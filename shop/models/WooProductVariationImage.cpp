/*
 * Reads a variation's picture: the shared picture keys first, then its caption from "name" and its
 * position.
 */
#include "shop/models/WooProductVariationImage.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductVariationImage WooProductVariationImage::fromJson(const QJsonObject &json)
{
    WooProductVariationImage image;
    const WooJsonReader read(json);
    image.readPicture(read);
    read.text("name"_L1, image.name);
    read.whole("position"_L1, image.position);
    return image;
}
