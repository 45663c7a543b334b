#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The option a variation has of one attribute: name is the attribute's, option the value chosen.
struct WooProductVariationAttribute
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> option;

    static WooProductVariationAttribute fromJson(const QJsonObject &json);
};
