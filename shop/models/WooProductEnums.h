#pragma once

#include "shop/api/WooRawValues.h"

#include <array>

// The product and variation values of the API, made from their texts by exact comparison.

enum class WooProductType { simple, grouped, external, variable };
enum class WooProductStatus { draft, pending, private_ };
enum class WooProductCatalogVisibility { visible, catalog, search, hidden };
enum class WooProductTaxStatus { taxable, shipping, none };
enum class WooProductBackorder { no, notify, yes };

template <>
struct WooRawValues<WooProductType>
{
    static constexpr std::array texts{QLatin1String("simple"), QLatin1String("grouped"), QLatin1String("external"),
                                      QLatin1String("variable")};
};

template <>
struct WooRawValues<WooProductStatus>
{
    static constexpr std::array texts{QLatin1String("draft"), QLatin1String("pending"), QLatin1String("private")};
};

template <>
struct WooRawValues<WooProductCatalogVisibility>
{
    static constexpr std::array texts{QLatin1String("visible"), QLatin1String("catalog"), QLatin1String("search"),
                                      QLatin1String("hidden")};
};

template <>
struct WooRawValues<WooProductTaxStatus>
{
    static constexpr std::array texts{QLatin1String("taxable"), QLatin1String("shipping"), QLatin1String("none")};
};

template <>
struct WooRawValues<WooProductBackorder>
{
    static constexpr std::array texts{QLatin1String("no"), QLatin1String("notify"), QLatin1String("yes")};
};
