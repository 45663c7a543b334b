#pragma once

#include "shop/api/WooRequestEnums.h"

#include <QString>
#include <QStringList>
#include <variant>

// One parameter of a category list request. It has no query form: the category list fills its
// parameters itself.
struct WooProductCategoryRequestParameter
{
    enum class Case { context, page, perPage, search, exclude, include, order, orderBy, parent, product, slug };
    using Value = std::variant<QString, qint64, QStringList, WooSortOrder, WooOrderBy>;

    Case parameterCase;
    Value value;
};
