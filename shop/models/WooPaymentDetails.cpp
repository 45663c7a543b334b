/*
 * Reads an order's payment method id, its title and the paid flag from the nested payment_details
 * object.
 */
#include "shop/models/WooPaymentDetails.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooPaymentDetails WooPaymentDetails::fromJson(const QJsonObject &json)
{
    WooPaymentDetails details;
    const WooJsonReader read(json);
    read.text("method_id"_L1, details.methodId);
    read.text("method_title"_L1, details.methodTitle);
    read.truth("paid"_L1, details.paid);
    return details;
}
