#pragma once

#include <QString>
#include <optional>

// The paging state of one social feed request. Only nextPageToken is read by the providers (the
// Twitter provider also writes it); the rest is carried for the caller.
struct SocialRequestParams
{
    std::optional<qint64> page; // 1 for the first
    std::optional<QString> nextPageToken;
    std::optional<qint64> perPage;
    std::optional<QString> category;
};
