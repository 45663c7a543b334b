/*
 * Reads a downloadable file of a product, keeping its id as text; variations reuse this through
 * WooProductVariationDownload.
 */
#include "shop/models/WooProductDownload.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductDownload WooProductDownload::fromJson(const QJsonObject &json)
{
    WooProductDownload download;
    const WooJsonReader read(json);
    read.text("id"_L1, download.id);
    read.text("name"_L1, download.name);
    read.url("file"_L1, download.file);
    return download;
}
