/*
 * Default photo page fetch: missing arguments fail without a request; otherwise the page's body
 * goes as text to parseRequest, with the provider kept alive through shared_from_this.
 */
#include "social/photos/PhotosProvider.h"

#include "platform/network/JsonPageRequest.h"

using platform::JsonPageRequest;

void PhotosProvider::fetch(const QStringList &params, qint64 page, QObject *context, PhotosCompletion completion) const
{
    const std::optional<QUrl> address = requestUrl(params, page);
    if (!address) {
        failForInvalidConfiguration(context, std::move(completion));
        return;
    }
    // An error document is read too: it holds no photos, which ends the grid.
    JsonPageRequest request(address);
    request.statusRule = JsonPageRequest::StatusRule::Any;
    request.sendReadingText<QList<Photo>>(
        context,
        [provider = shared_from_this(), params](const QString &text) { return provider->parseRequest(params, text); },
        [completion = std::move(completion)](std::optional<QList<Photo>> photos, const platform::PageFailure &) {
            // Success means a list was parsed, even an empty one; otherwise false and no list.
            completion(photos.has_value(), photos);
        });
}
