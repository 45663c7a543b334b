#pragma once

#include "shop/models/WooPicture.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// A picture of a product or a category; its caption comes from "title".
struct WooProductImage : WooPicture
{
    std::optional<QString> title;

    static WooProductImage fromJson(const QJsonObject &json);
};
