/*
 * Reads one meta_data entry; all three keys, the id included, go through the text reader.
 */
#include "shop/models/WooProductMetaData.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductMetaData WooProductMetaData::fromJson(const QJsonObject &json)
{
    WooProductMetaData entry;
    const WooJsonReader read(json);
    read.text("id"_L1, entry.id);
    read.text("key"_L1, entry.key);
    read.text("value"_L1, entry.value);
    return entry;
}
