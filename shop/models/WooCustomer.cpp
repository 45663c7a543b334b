/*
 * Maps a customer object of the API into WooCustomer. It also asks WooOS for one customer or for a
 * customer's orders, and hands the caller's context and completion straight on.
 */
#include "shop/models/WooCustomer.h"

#include "shop/api/WooOS.h"
#include "shop/models/WooJsonReader.h"
#include "shop/models/WooOrder.h"

using namespace Qt::StringLiterals;

WooCustomer WooCustomer::fromJson(const QJsonObject &json)
{
    WooCustomer customer;
    const WooJsonReader read(json);
    read.whole("id"_L1, customer.id);
    read.date("created_at"_L1, customer.createdAt);
    read.text("email"_L1, customer.email);
    read.text("first_name"_L1, customer.firstName);
    read.text("last_name"_L1, customer.lastName);
    read.text("username"_L1, customer.username);
    read.text("password"_L1, customer.password);
    read.whole("last_order_id"_L1, customer.lastOrderId);
    read.date("last_order_date"_L1, customer.lastOrderDate);
    read.whole("orders_count"_L1, customer.ordersCount);
    // total_spent is read as a whole number, so a text amount or a number with cents leaves it
    // absent.
    read.whole("total_spent"_L1, customer.totalSpent);
    read.url("avatar_url"_L1, customer.avatarUrl);
    // Both addresses are mapped by WooAddress::fromJson; a member that is not an object leaves its
    // address absent.
    read.nested("billing_address"_L1, customer.billingAddress);
    read.nested("shipping_address"_L1, customer.shippingAddress);
    return customer;
}

void WooCustomer::getCustomer(qint64 id, QObject *context, WooAPI::ObjectCompletion<WooCustomer> completion)
{
    WooOS::getObject<WooCustomer>(WooRequestType::GetCustomer(id), context, std::move(completion));
}

void WooCustomer::getOrders(const WooCustomer &customer, QObject *context, WooAPI::ArrayCompletion<WooOrder> completion)
{
    // Without an id no request is sent, and the failure reaches completion through
    // WooOS::failArray.
    if (!customer.id) {
        WooOS::failArray(context, u"Customer ID is nil."_s, std::move(completion));
        return;
    }
    // Only one page is asked for, of at most 50 orders; no later page is requested.
    WooOS::getArray<WooOrder>(WooRequestType::GetCustomerOrders(*customer.id), {{u"per_page"_s, u"50"_s}}, context,
                              std::move(completion));
}
