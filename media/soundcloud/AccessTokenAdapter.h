#pragma once

#include "platform/network/RequestAdapter.h"

#include <QString>

// Puts "Authorization: Bearer <token>" on every request, replacing an authorization already there.
class AccessTokenAdapter : public platform::RequestAdapter
{
public:
    explicit AccessTokenAdapter(QString accessToken);

    QNetworkRequest adapt(const QNetworkRequest &request) const override;

    const QString accessToken;
};
