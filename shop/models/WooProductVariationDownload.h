#pragma once

#include "shop/models/WooProductDownload.h"

// A downloadable file of a variation: the same fields, read the same way, as a product's.
struct WooProductVariationDownload : WooProductDownload
{
    static WooProductVariationDownload fromJson(const QJsonObject &json)
    {
        return {WooProductDownload::fromJson(json)};
    }
};
