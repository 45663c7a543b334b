#pragma once

#include "app/config/Item.h"

#include <QList>
#include <QString>
#include <optional>

// One titled group of drawer entries; the empty name is a group without a title.
struct Section
{
    std::optional<QString> name;
    std::optional<QList<Item>> items;

    friend bool operator==(const Section &, const Section &) = default;
};
