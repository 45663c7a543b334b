#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A product's size, as the shop's texts give it (the unit is a setting of the shop).
struct WooProductDimensions
{
    std::optional<QString> height;
    std::optional<QString> length;
    std::optional<QString> width;

    static WooProductDimensions fromJson(const QJsonObject &json);
};
