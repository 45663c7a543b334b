// A shop answer: an object or a list of objects, each read as every record the shop asks for.
#include "FuzzInput.h"
#include "shop/models/WooCustomer.h"
#include "shop/models/WooOrder.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductCategory.h"
#include "shop/models/WooProductVariation.h"

namespace {

void readAsEveryRecord(const QJsonObject &object)
{
    WooProduct::fromJson(object);
    WooProductVariation::fromJson(object);
    WooProductCategory::fromJson(object);
    WooOrder::fromJson(object);
    WooCustomer::fromJson(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto answer = FuzzInput::json(data, size);
    if (!answer)
        return 0;
    readAsEveryRecord(answer->toObject());
    for (const QJsonValue element : answer->toArray())
        readAsEveryRecord(element.toObject());
    return 0;
}
