/*
 * Default fetch of a social page: requestUrl builds the address, a JsonPageRequest sends it and
 * parseRequest reads the JSON, then complete turns the result into the completion's success, items
 * and token.
 */
#include "social/model/SocialProvider.h"

#include "platform/foundation/Queues.h"
#include "platform/network/JsonPageRequest.h"

#include <QUrl>

using platform::JsonPageRequest;

void failPageLater(QObject *context, const SocialCompletion &completion)
{
    platform::runOnMain(context, [completion]() { completion(false, std::nullopt, std::nullopt); });
}

QString SocialProvider::encodedValue(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void SocialProvider::fetch(const QString &identifier, const std::optional<QString> &key, SocialRequestParams &params,
                           QObject *context, SocialCompletion completion) const
{
    const std::optional<QString> address = requestUrl(identifier, key, params);
    // fromEncoded takes the address as already percent-encoded, so the "%" sequences from
    // encodedValue are not encoded a second time.
    JsonPageRequest request(address ? std::optional(QUrl::fromEncoded(address->toUtf8())) : std::nullopt);
    request.statusRule = JsonPageRequest::StatusRule::Any;
    request.announce = JsonPageRequest::Announce::Result;
    request.logsFailures = false;
    // shared_from_this requires this provider to be owned by a shared_ptr; the capture keeps it
    // alive until parsing ends.
    request.send<SocialPage>(
        context, [provider = shared_from_this()](const QJsonValue &json) { return provider->parseRequest(json); },
        [completion = std::move(completion)](std::optional<SocialPage> page, const platform::PageFailure &) {
            // The failure details are dropped; only whether a page was parsed reaches the
            // completion.
            complete(completion, page);
        });
}

void SocialProvider::complete(const SocialCompletion &completion, const std::optional<SocialPage> &page)
{
    if (page)
        completion(true, page->items, page->nextPageToken);
    else
        completion(false, std::nullopt, std::nullopt);
}
