#pragma once

#include "shop/models/WooPicture.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The picture of a variation; unlike a product's, its caption comes from "name" and it has a position.
struct WooProductVariationImage : WooPicture
{
    std::optional<QString> name;
    std::optional<qint64> position;

    static WooProductVariationImage fromJson(const QJsonObject &json);
};
