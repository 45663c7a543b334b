#pragma once

#include "shop/api/WooAPI.h"
#include "shop/models/WooAddress.h"
#include "shop/models/WooCustomer.h"
#include "shop/models/WooLineItem.h"
#include "shop/models/WooPaymentDetails.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// An order in the API's older format. Read, never shown: the checkout runs on the shop's own pages.
struct WooOrder
{
    std::optional<qint64> id;
    std::optional<qint64> orderNumber;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> completedAt;
    std::optional<QString> status;
    std::optional<QString> currency;
    std::optional<float> total;
    std::optional<float> subtotal;
    std::optional<qint64> totalLineItemQuantity;
    std::optional<float> totalTax;
    std::optional<float> totalShipping;
    std::optional<float> cartTax;
    std::optional<float> shippingTax;
    std::optional<float> totalDiscount;
    std::optional<QString> shippingMethods;
    std::optional<WooPaymentDetails> paymentDetails;
    std::optional<WooAddress> billingAddress;
    std::optional<WooAddress> shippingAddress;
    std::optional<QString> note;
    std::optional<QString> customerIp;
    std::optional<QString> customerUserAgent;
    std::optional<qint64> customerId;
    std::optional<QUrl> viewOrderUrl;
    std::optional<QList<WooLineItem>> lineItems;
    std::optional<QString> shippingLines;
    std::optional<QString> taxLines;
    std::optional<QString> feeLines;
    std::optional<QString> couponLines;
    std::optional<WooCustomer> customer;

    static WooOrder fromJson(const QJsonObject &json);

    static void getOrder(qint64 id, QObject *context, WooAPI::ObjectCompletion<WooOrder> completion);
    // Orders are made and changed on the shop's own pages: these only say that they were asked for.
    static void createOrder();
    static void updateOrder();
};
