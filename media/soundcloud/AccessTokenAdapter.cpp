/*
 * Attaches a bearer token to outgoing requests: adapt copies the request and sets its
 * Authorization header from the stored token.
 */
#include "media/soundcloud/AccessTokenAdapter.h"

using namespace Qt::StringLiterals;

AccessTokenAdapter::AccessTokenAdapter(QString accessToken)
    : accessToken(std::move(accessToken))
{
}

QNetworkRequest AccessTokenAdapter::adapt(const QNetworkRequest &request) const
{
    QNetworkRequest adapted(request);
    adapted.setRawHeader("Authorization"_ba, "Bearer "_ba + accessToken.toUtf8());
    return adapted;
}
