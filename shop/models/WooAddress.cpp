/*
 * Builds an address from one API object by reading every member as text through WooJsonReader. A
 * member the object lacks, or one that is not a string, leaves its field absent.
 */
#include "shop/models/WooAddress.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooAddress WooAddress::fromJson(const QJsonObject &json)
{
    WooAddress address;
    const WooJsonReader read(json);
    read.text("first_name"_L1, address.firstName);
    read.text("last_name"_L1, address.lastName);
    read.text("company"_L1, address.company);
    read.text("address_1"_L1, address.address1);
    read.text("address_2"_L1, address.address2);
    read.text("city"_L1, address.city);
    read.text("state"_L1, address.state);
    read.text("postcode"_L1, address.postcode);
    read.text("country"_L1, address.country);
    read.text("email"_L1, address.email);
    read.text("phone"_L1, address.phone);
    return address;
}
