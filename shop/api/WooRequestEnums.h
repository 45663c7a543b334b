/*
 * Defines the order-by, sort order and context values of category requests, and gives each one its
 * API texts through platform::EnumTexts, listed in case order.
 */
#pragma once

#include "platform/json/EnumTexts.h"

#include <array>

// The values that category list parameters take, made from their API texts by exact comparison.

enum class WooOrderBy { id, include, name, slug, termGroup, description, count };
enum class WooSortOrder { ascending, descending };
enum class WooRequestContext { view, edit };

template <>
struct platform::EnumTexts<WooOrderBy>
{
    // Each text's index is its case's position: termGroup, the fifth case, is sent as term_group,
    // so the enum and this array must be reordered together.
    static constexpr std::array texts{QLatin1String("id"),   QLatin1String("include"),    QLatin1String("name"),
                                      QLatin1String("slug"), QLatin1String("term_group"), QLatin1String("description"),
                                      QLatin1String("count")};
};

template <>
struct platform::EnumTexts<WooSortOrder>
{
    static constexpr std::array texts{QLatin1String("asc"), QLatin1String("desc")};
};

template <>
struct platform::EnumTexts<WooRequestContext>
{
    static constexpr std::array texts{QLatin1String("view"), QLatin1String("edit")};
};
