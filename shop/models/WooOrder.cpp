/*
 * Turns an order in the API's older JSON format into a WooOrder, with one reader call per field
 * under the API's snake_case key, and fetches one order by id through WooOS. The nested payment
 * details, both addresses, the customer and the line items are read through the reader's nested
 * calls. createOrder and updateOrder send nothing and only write a log line.
 */
#include "shop/models/WooOrder.h"

#include "platform/foundation/Log.h"
#include "shop/api/WooOS.h"
#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooOrder WooOrder::fromJson(const QJsonObject &json)
{
    WooOrder order;
    const WooJsonReader read(json);
    read.whole("id"_L1, order.id);
    read.whole("order_number"_L1, order.orderNumber);
    read.date("created_at"_L1, order.createdAt);
    read.date("updated_at"_L1, order.updatedAt);
    read.date("completed_at"_L1, order.completedAt);
    read.text("status"_L1, order.status);
    read.text("currency"_L1, order.currency);
    // Order amounts are floats only; unlike a WooSellable's prices, they get no exact Money
    // counterpart.
    read.amount("total"_L1, order.total);
    read.amount("subtotal"_L1, order.subtotal);
    read.whole("total_line_items_quantity"_L1, order.totalLineItemQuantity);
    read.amount("total_tax"_L1, order.totalTax);
    read.amount("total_shipping"_L1, order.totalShipping);
    read.amount("cart_tax"_L1, order.cartTax);
    read.amount("shipping_tax"_L1, order.shippingTax);
    read.amount("total_discount"_L1, order.totalDiscount);
    read.text("shipping_methods"_L1, order.shippingMethods);
    read.nested("payment_details"_L1, order.paymentDetails);
    read.nested("billing_address"_L1, order.billingAddress);
    read.nested("shipping_address"_L1, order.shippingAddress);
    read.text("note"_L1, order.note);
    read.text("customer_ip"_L1, order.customerIp);
    read.text("customer_user_agent"_L1, order.customerUserAgent);
    read.whole("customer_id"_L1, order.customerId);
    read.url("view_order_url"_L1, order.viewOrderUrl);
    read.nestedList("line_items"_L1, order.lineItems);
    // The shipping, tax, fee and coupon lines are kept as plain text and are not parsed into
    // nested types.
    read.text("shipping_lines"_L1, order.shippingLines);
    read.text("tax_lines"_L1, order.taxLines);
    read.text("fee_lines"_L1, order.feeLines);
    read.text("coupon_lines"_L1, order.couponLines);
    read.nested("customer"_L1, order.customer);
    return order;
}

void WooOrder::getOrder(qint64 id, QObject *context, WooAPI::ObjectCompletion<WooOrder> completion)
{
    // The id travels in the request type, and the answer reaches completion through WooOS with
    // context.
    WooOS::getObject<WooOrder>(WooRequestType::GetOrder(id), context, std::move(completion));
}

void WooOrder::createOrder()
{
    platform::log(u"Create Order"_s);
}

void WooOrder::updateOrder()
{
    platform::log(u"Update Order"_s);
}
