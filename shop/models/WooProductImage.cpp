/*
 * Reads a product or category image: the shared picture keys first, then its caption from "title".
 */
#include "shop/models/WooProductImage.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductImage WooProductImage::fromJson(const QJsonObject &json)
{
    WooProductImage image;
    const WooJsonReader read(json);
    image.readPicture(read);
    read.text("title"_L1, image.title);
    return image;
}
