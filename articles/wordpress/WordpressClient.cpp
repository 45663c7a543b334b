/*
 * Fetches one page of posts or categories for a site. It picks a provider from the site text,
 * sends a JSON request to the address that provider builds, and lets the same provider parse the
 * answer. After a successful parse it starts each follow-up and then hands the records to the
 * caller's completion.
 */
#include "articles/wordpress/WordpressClient.h"

#include "articles/wordpress/JetPackProvider.h"
#include "articles/wordpress/RestApiProvider.h"
#include "platform/foundation/Log.h"
#include "platform/network/JsonPageRequest.h"

#include <QUrl>
#include <memory>

namespace {

std::shared_ptr<const ContentProvider> providerFor(const QString &site)
{
    // A REST path picks the site's own API, any other text containing http is refused, and a bare
    // site name goes to the hosted service.
    if (site.contains(QLatin1String("/wp-json/wp/v2/")))
        return std::make_shared<RestApiProvider>();
    if (site.contains(QLatin1String("http"))) {
        platform::log(QStringLiteral("The JSON API is no longer supported! Migrate to another API"));
        return nullptr;
    }
    return std::make_shared<JetPackProvider>();
}

} // namespace

void WordpressClient::getContent(const QString &site, const RequestParams &params, RecordType type, QObject *context,
                                 Completion completion) const
{
    const auto provider = providerFor(site);
    // Without a provider no address is built, and the request starts without a URL.
    const auto address = provider ? provider->requestUrl(site, type, params) : std::nullopt;
    platform::JsonPageRequest request(address ? std::optional<QUrl>(QUrl(*address)) : std::nullopt);
    // Any answer is read: an error document maps to no records, which ends paging.
    request.statusRule = platform::JsonPageRequest::StatusRule::Any;
    request.announce = platform::JsonPageRequest::Announce::Answered;
    request.logsFailures = false;
    request.send<ParsedContent>(
        context, [provider, type](const QJsonValue &answer) { return provider->parseRequest(answer, type); },
        [context, completion = std::move(completion)](std::optional<ParsedContent> parsed,
                                                      const platform::PageFailure &) {
            if (!parsed) {
                completion(false, std::nullopt);
                return;
            }
            // Follow-ups start with the same context before the completion runs, so attachment
            // requests are already sent when the caller gets the records.
            for (const auto &followUp : parsed->followUps)
                followUp(context);
            completion(true, parsed->records);
        });
}
