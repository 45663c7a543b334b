/*
 * Builds each request kind's path relative to the API base, writing the stored id in decimal.
 */
#include "shop/api/WooRequestType.h"

using namespace Qt::StringLiterals;

QString WooRequestType::path() const
{
    const QString id = QString::number(m_id);
    switch (m_kind) {
    case Kind::GetCustomer:
        return "customers/"_L1 + id;
    case Kind::UpdateOrder:
    case Kind::GetOrder:
        return "orders/"_L1 + id;
    case Kind::GetCustomerOrders:
        return "customers/"_L1 + id + "/orders"_L1;
    case Kind::GetProduct:
        return "products/"_L1 + id;
    case Kind::GetAllProductsInCategory:
        // The query is part of the path text: id 15 gives products?category=15&status=publish,
        // which asks only for published products.
        return "products?category="_L1 + id + "&status=publish"_L1;
    case Kind::GetVariationsOfProduct:
        return "products/"_L1 + id + "/variations"_L1;
    case Kind::CreateOrder:
        return u"orders"_s;
    case Kind::GetAllCategories:
        return u"products/categories"_s;
    case Kind::GetAllProducts:
        return u"products"_s;
    }
    // Every Kind returns above; reaching this line means a value outside the enum.
    Q_UNREACHABLE();
}
