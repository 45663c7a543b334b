#pragma once

#include "app/config/Tab.h"

#include <QList>
#include <QString>
#include <optional>

// One drawer entry with the tabs it opens.
struct Item
{
    std::optional<QString> name;
    std::optional<QString> icon;
    std::optional<QList<Tab>> tabs;

    friend bool operator==(const Item &, const Item &) = default;
};
