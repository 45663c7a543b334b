/*
 * Reads a product category from the shop's JSON and asks for the category list. The nested image
 * goes through WooProductImage::fromJson, and WooProduct::requestCategoryProducts depends on the
 * id read here.
 */
#include "shop/models/WooProductCategory.h"

#include "shop/api/WooOS.h"
#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooProductCategory WooProductCategory::fromJson(const QJsonObject &json)
{
    WooProductCategory category;
    const WooJsonReader read(json);
    read.whole("id"_L1, category.id);
    read.name("name"_L1, category.name);
    read.text("slug"_L1, category.slug);
    read.whole("parent"_L1, category.parent);
    read.text("description"_L1, category.description);
    read.enumeration("display"_L1, category.display);
    read.nested("image"_L1, category.image);
    read.whole("menu_order"_L1, category.menuOrder);
    read.whole("count"_L1, category.count);
    return category;
}

void WooProductCategory::requestCategories(qint64 pageSize, QObject *context,
                                           WooAPI::ArrayCompletion<WooProductCategory> completion)
{
    // Only per_page is sent, with no page number, so a single request returns at most pageSize
    // categories.
    WooOS::getArray<WooProductCategory>(WooRequestType::GetAllCategories(),
                                        {{u"per_page"_s, QString::number(pageSize)}}, context, std::move(completion));
}
