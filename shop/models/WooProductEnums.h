/*
 * Declares the product and variation values the API sends and, in each EnumTexts specialization,
 * the text of each enumerator in declaration order.
 */
#pragma once

#include "platform/json/EnumTexts.h"

#include <array>

// The product and variation values of the API, made from their texts by exact comparison.

enum class WooProductType { simple, grouped, external, variable };
// The enumerator carries an underscore because private is a C++ keyword; its text stays "private".
enum class WooProductStatus { draft, pending, private_ };
enum class WooProductCatalogVisibility { visible, catalog, search, hidden };
enum class WooProductTaxStatus { taxable, shipping, none };
enum class WooProductBackorder { no, notify, yes };

// The only link between an enumerator and its text here is position, so a new value needs its text
// at the same place in the array.
template <>
struct platform::EnumTexts<WooProductType>
{
    static constexpr std::array texts{QLatin1String("simple"), QLatin1String("grouped"), QLatin1String("external"),
                                      QLatin1String("variable")};
};

template <>
struct platform::EnumTexts<WooProductStatus>
{
    static constexpr std::array texts{QLatin1String("draft"), QLatin1String("pending"), QLatin1String("private")};
};

template <>
struct platform::EnumTexts<WooProductCatalogVisibility>
{
    static constexpr std::array texts{QLatin1String("visible"), QLatin1String("catalog"), QLatin1String("search"),
                                      QLatin1String("hidden")};
};

template <>
struct platform::EnumTexts<WooProductTaxStatus>
{
    static constexpr std::array texts{QLatin1String("taxable"), QLatin1String("shipping"), QLatin1String("none")};
};

template <>
struct platform::EnumTexts<WooProductBackorder>
{
    static constexpr std::array texts{QLatin1String("no"), QLatin1String("notify"), QLatin1String("yes")};
};
