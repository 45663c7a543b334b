#pragma once

#include <QString>
#include <optional>

// Paging and query values of one WordPress request; a new instance per request.
class RequestParams
{
public:
    std::optional<qint64> page;    // counted from 1
    std::optional<qint64> perPage; // sent by neither provider: the site's page size applies
    std::optional<QString> category;
    std::optional<QString> tag;
    std::optional<QString> searchQuery; // already percent-encoded by the caller
    qint64 categoryCount = 20;
};
