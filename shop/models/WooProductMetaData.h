#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// One meta-data entry of a product or variation; all three are read as texts only.
struct WooProductMetaData
{
    std::optional<QString> id;
    std::optional<QString> key;
    std::optional<QString> value;

    static WooProductMetaData fromJson(const QJsonObject &json);
};
