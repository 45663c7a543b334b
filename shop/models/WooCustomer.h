#pragma once

#include "shop/api/WooAPI.h"
#include "shop/models/WooAddress.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

struct WooOrder;

// A customer account of the shop, in the API's older format. Read, never shown.
struct WooCustomer
{
    std::optional<qint64> id;
    std::optional<QDateTime> createdAt;
    std::optional<QString> email;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<qint64> lastOrderId;
    std::optional<QDateTime> lastOrderDate;
    std::optional<qint64> ordersCount;
    std::optional<qint64> totalSpent; // a number only: an amount sent as text is not read
    std::optional<QUrl> avatarUrl;
    std::optional<WooAddress> billingAddress;
    std::optional<WooAddress> shippingAddress;

    static WooCustomer fromJson(const QJsonObject &json);

    static void getCustomer(qint64 id, QObject *context, WooAPI::ObjectCompletion<WooCustomer> completion);
    // The customer's orders, 50 at most; fails with "Customer ID is nil." when it has no id.
    static void getOrders(const WooCustomer &customer, QObject *context, WooAPI::ArrayCompletion<WooOrder> completion);
};
