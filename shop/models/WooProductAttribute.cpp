/*
 * Builds a product attribute from one entry of a product's attributes or default_attributes list.
 * selectedOption is left untouched, since it holds the user's choice rather than anything read
 * from JSON.
 */
#include "shop/models/WooProductAttribute.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductAttribute WooProductAttribute::fromJson(const QJsonObject &json)
{
    WooProductAttribute attribute;
    const WooJsonReader read(json);
    read.whole("id"_L1, attribute.id);
    read.text("name"_L1, attribute.name);
    read.whole("position"_L1, attribute.position);
    read.truth("visible"_L1, attribute.visible);
    read.truth("variation"_L1, attribute.variation);
    read.textList("options"_L1, attribute.options);
    return attribute;
}
