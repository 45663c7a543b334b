/*
 * Holds how an order was paid, as three optional fields.
 */
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// How an order was paid.
struct WooPaymentDetails
{
    std::optional<QString> methodId;
    std::optional<QString> methodTitle;
    std::optional<bool> paid;

    static WooPaymentDetails fromJson(const QJsonObject &json);
};
