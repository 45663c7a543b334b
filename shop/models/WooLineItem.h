/*
 * Holds one order line as read from the API. Every member is optional, so a missing or mistyped
 * value stays absent.
 */
#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

// One line of an order.
struct WooLineItem
{
    std::optional<qint64> id;
    std::optional<float> subtotal;
    std::optional<float> subtotalTax;
    std::optional<float> total;
    std::optional<float> totalTax;
    // The amounts are floats only; no exact Money is kept beside them.
    std::optional<float> price;
    std::optional<qint64> quantity;
    std::optional<QString> taxClass;
    std::optional<QString> name;
    std::optional<qint64> productId;
    std::optional<QString> sku;
    std::optional<QMap<QString, QString>> meta;

    static WooLineItem fromJson(const QJsonObject &json);
};
