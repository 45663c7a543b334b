#pragma once

#include <QString>
#include <QtGlobal>

// One kind of request of the shop's REST API, with the id it names where it names one. Its path
// follows the API's base path; only GetAllProductsInCategory carries a query of its own.
class WooRequestType
{
public:
    enum class Kind {
        GetCustomer,
        UpdateOrder,
        GetOrder,
        GetCustomerOrders,
        GetProduct,
        GetAllProductsInCategory,
        GetVariationsOfProduct,
        CreateOrder,
        GetAllCategories,
        GetAllProducts,
    };

    static WooRequestType GetCustomer(qint64 customerId) { return {Kind::GetCustomer, customerId}; }
    static WooRequestType UpdateOrder(qint64 orderId) { return {Kind::UpdateOrder, orderId}; }
    static WooRequestType GetOrder(qint64 orderId) { return {Kind::GetOrder, orderId}; }
    static WooRequestType GetCustomerOrders(qint64 customerId) { return {Kind::GetCustomerOrders, customerId}; }
    static WooRequestType GetProduct(qint64 productId) { return {Kind::GetProduct, productId}; }
    static WooRequestType GetAllProductsInCategory(qint64 categoryId)
    {
        return {Kind::GetAllProductsInCategory, categoryId};
    }
    static WooRequestType GetVariationsOfProduct(qint64 productId) { return {Kind::GetVariationsOfProduct, productId}; }
    static WooRequestType CreateOrder() { return {Kind::CreateOrder, 0}; }
    static WooRequestType GetAllCategories() { return {Kind::GetAllCategories, 0}; }
    static WooRequestType GetAllProducts() { return {Kind::GetAllProducts, 0}; }

    // E.g. "customers/7/orders", "products?category=15&status=publish"; ids in decimal.
    QString path() const;

private:
    WooRequestType(Kind kind, qint64 id)
        : m_kind(kind)
        , m_id(id)
    {
    }

    Kind m_kind;
    qint64 m_id; // 0 for the kinds that name none
};
