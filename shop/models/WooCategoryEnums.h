#pragma once

#include "platform/json/EnumTexts.h"

#include <array>

// How a category page shows its content, made from the API's texts by exact comparison.

enum class WooProductCategoryDisplay { defaultDisplay, products, subcategories, both };
// The same texts; no field holds one.
enum class WooProductDisplay { Default, products, subcategories, both };

template <>
struct platform::EnumTexts<WooProductCategoryDisplay>
{
    static constexpr std::array texts{QLatin1String("default"), QLatin1String("products"),
                                      QLatin1String("subcategories"), QLatin1String("both")};
};

template <>
struct platform::EnumTexts<WooProductDisplay>
{
    static constexpr std::array texts = platform::EnumTexts<WooProductCategoryDisplay>::texts;
};
