/*
 * Hands one photo page request to the provider's own fetch, passing the completion through
 * unchanged.
 */
#include "social/photos/PhotosClient.h"

void PhotosClient::requestPhotos(const Provider &provider, const QStringList &params, qint64 page, QObject *context,
                                 PhotosCompletion completion) const
{
    provider->fetch(params, page, context, std::move(completion));
}
