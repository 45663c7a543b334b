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

    // The argument at index; none when the list is shorter.
    std::optional<QString> argument(qsizetype index) const
    {
        if (!params || index < 0 || index >= params->size())
            return std::nullopt;
        return params->at(index);
    }
    // The same, and none for an empty argument too.
    std::optional<QString> filledArgument(qsizetype index) const
    {
        const std::optional<QString> text = argument(index);
        return text && !text->isEmpty() ? text : std::nullopt;
    }
};
