/*
 * Fetches one page of a social feed and hands the result to a completion callback. A Twitter
 * provider is given the whole request and completes it itself. For every other provider, the
 * provider builds the address, the HTTP client fetches it, and the body is parsed as JSON and read
 * by the provider inside runInBackground. The parsed page then reaches completion through a second
 * callback. A missing address, a transport failure or a body that is not JSON each complete with
 * false, no items and no token.
 */
#include "social/SocialClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/json/JsonRead.h"
#include "platform/network/HttpClient.h"
#include "social/providers/TwitterProvider.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The address and the body stay out of the log: both can carry the access token.
QString resultLine(const platform::HttpResponse &response)
{
    // A transport failure has no status code, so it gets a line of its own instead of a misleading
    // HTTP number.
    if (response.isTransportFailure())
        return u"Result: no response"_s;
    return u"Result: HTTP %1, %2 bytes"_s.arg(response.statusCode).arg(response.body.size());
}

} // namespace

void SocialClient::requestItems(const QString &identifier, const std::optional<QString> &key,
                                SocialRequestParams &params, std::shared_ptr<const SocialProvider> provider,
                                QObject *context, SocialCompletion completion) const
{
    // This is checked before requestUrl because the Twitter provider makes its own request and
    // calls completion itself, so none of the code below runs for it.
    if (const auto twitter = std::dynamic_pointer_cast<const TwitterProvider>(provider)) {
        twitter->requestTweets(identifier, params, context, std::move(completion));
        return;
    }
    const auto address = provider->requestUrl(identifier, key, params);
    // When no address can be built, the page fails through failPageLater instead of completing
    // inside this call.
    if (!address) {
        failPageLater(context, completion);
        return;
    }
    // The address is already encoded as it must go on the wire.
    platform::HttpClient::get(
        QUrl::fromEncoded(address->toUtf8()), context,
        [provider, context, completion = std::move(completion)](const platform::HttpResponse &response) {
            platform::log(resultLine(response));
            if (response.isTransportFailure()) {
                completion(false, std::nullopt, std::nullopt);
                return;
            }
            // The body is copied into the worker lambda, so parsing does not depend on the
            // response object outliving this callback.
            platform::runInBackground<std::optional<SocialPage>>(
                context,
                [provider, body = response.body]() -> std::optional<SocialPage> {
                    const auto json = JsonRead::document(body);
                    // A body that is not JSON gives no page and so completes as a failure. Any
                    // JSON, error objects included, goes to parseRequest.
                    return json ? std::optional<SocialPage>(provider->parseRequest(*json)) : std::nullopt;
                },
                [completion](std::optional<SocialPage> page) {
                    if (page)
                        completion(true, page->items, page->nextPageToken);
                    else
                        completion(false, std::nullopt, std::nullopt);
                });
        });
}
