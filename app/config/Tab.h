#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One screen of a drawer entry: a content provider type and its string arguments.
struct Tab
{
    std::optional<QString> name;
    std::optional<QString> icon;
    std::optional<QString> type;
    std::optional<QStringList> params;

    friend bool operator==(const Tab &, const Tab &) = default;
};
