/*
 * Hands one page request straight to the provider's fetch. The provider must not be null, since it
 * is called without a check.
 */
#include "social/model/SocialClient.h"

void SocialClient::requestItems(const QString &identifier, const std::optional<QString> &key,
                                SocialRequestParams &params, std::shared_ptr<const SocialProvider> provider,
                                QObject *context, SocialCompletion completion) const
{
    provider->fetch(identifier, key, params, context, std::move(completion));
}
