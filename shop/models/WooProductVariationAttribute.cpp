/*
 * Reads the one option a variation has of an attribute; optionsText joins these into its "Name:
 * option" line.
 */
#include "shop/models/WooProductVariationAttribute.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductVariationAttribute WooProductVariationAttribute::fromJson(const QJsonObject &json)
{
    WooProductVariationAttribute attribute;
    const WooJsonReader read(json);
    read.whole("id"_L1, attribute.id);
    read.text("name"_L1, attribute.name);
    read.text("option"_L1, attribute.option);
    return attribute;
}
