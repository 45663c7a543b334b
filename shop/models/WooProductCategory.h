#pragma once

#include "shop/api/WooAPI.h"
#include "shop/models/WooCategoryEnums.h"
#include "shop/models/WooProductImage.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// A product category of the shop, as its category list gives it.
struct WooProductCategory
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> slug;
    std::optional<qint64> parent;
    std::optional<QString> description;
    std::optional<WooProductCategoryDisplay> display;
    std::optional<WooProductImage> image;
    std::optional<qint64> menuOrder;
    std::optional<qint64> count;

    static WooProductCategory fromJson(const QJsonObject &json);

    // The first pageSize categories, in the shop's order.
    static void requestCategories(qint64 pageSize, QObject *context,
                                  WooAPI::ArrayCompletion<WooProductCategory> completion);
};
