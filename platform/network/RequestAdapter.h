#pragma once

#include <QNetworkRequest>

namespace platform {

// Rewrites a request just before it is sent, e.g. to put credentials on it. An adapter is
// immutable once made, so a request already on its way keeps what it was given.
class RequestAdapter
{
public:
    virtual ~RequestAdapter() = default;
    virtual QNetworkRequest adapt(const QNetworkRequest &request) const = 0;
};

} // namespace platform
