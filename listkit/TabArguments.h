#pragma once

#include <QStringList>
#include <optional>

// What a screen made for a tab takes from it: the tab's string arguments, set by the factory
// before the view loads. A screen the factory makes for a provider type implements this.
class TabArguments
{
public:
    virtual ~TabArguments() = default;

    std::optional<QStringList> params;
};
