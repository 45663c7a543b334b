/*
 * Builds a variation from the shop's JSON and formats its chosen options as one line. The shared
 * sellable keys are read first, then the variation's own keys, several under field names that
 * differ from WooProduct's.
 */
#include "shop/models/WooProductVariation.h"

#include "shop/models/WooJsonReader.h"

#include <QStringList>

using namespace Qt::StringLiterals;

WooProductVariation WooProductVariation::fromJson(const QJsonObject &json)
{
    WooProductVariation variation;
    const WooJsonReader read(json);
    variation.readSellable(read);
    read.truth("visible"_L1, variation.visible);
    read.nestedList("downloads"_L1, variation.downloads);
    read.whole("download_expiry"_L1, variation.downloadExiry);
    read.truth("backorders_allowed"_L1, variation.backOrdersAllowed);
    read.nested("dimensions"_L1, variation.dimensions);
    // shipping_class_id is read as text here, while WooProduct reads the same key as a whole
    // number.
    read.text("shipping_class_id"_L1, variation.shippingClassID);
    read.nested("image"_L1, variation.image);
    read.nestedList("attributes"_L1, variation.attributes);
    return variation;
}

QString WooProductVariation::optionsText() const
{
    QStringList parts;
    // A missing name or option becomes empty text, so {name "Color", option absent} gives "Color:
    // ".
    for (const WooProductVariationAttribute &attribute : attributes.value_or(QList<WooProductVariationAttribute>()))
        parts.append(attribute.name.value_or(QString()) + u": "_s + attribute.option.value_or(QString()));
    return parts.join(u", "_s);
}
