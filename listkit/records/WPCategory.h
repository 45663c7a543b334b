#pragma once

#include "listkit/records/WPAbstract.h"

#include <QString>
#include <optional>

// A category of a WordPress site. `id` is what the providers take back as the category filter:
// a numeric identifier as text from a site's own API, the slug from the hosted service.
class WPCategory : public WPAbstract
{
public:
    std::optional<QString> id;
    std::optional<qint64> count;
    std::optional<QString> description;
    std::optional<QString> link;
    std::optional<QString> name;
    std::optional<QString> taxonomy;
    std::optional<qint64> parent;
};
