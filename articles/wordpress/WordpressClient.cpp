#include "articles/wordpress/WordpressClient.h"

#include "articles/wordpress/JetPackProvider.h"
#include "platform/json/JsonRead.h"
#include "articles/wordpress/RestApiProvider.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/network/HttpClient.h"

#include <QUrl>
#include <memory>

namespace {

std::shared_ptr<const ContentProvider> providerFor(const QString &site)
{
    if (site.contains(QLatin1String("/wp-json/wp/v2/")))
        return std::make_shared<RestApiProvider>();
    if (site.contains(QLatin1String("http"))) {
        platform::log(QStringLiteral("The JSON API is no longer supported! Migrate to another API"));
        return nullptr;
    }
    return std::make_shared<JetPackProvider>();
}

void failLater(QObject *context, const WordpressClient::Completion &completion)
{
    platform::runOnMain(context, [completion]() { completion(false, std::nullopt); });
}

} // namespace

void WordpressClient::getContent(const QString &site, const RequestParams &params, RecordType type,
                                 QObject *context, Completion completion) const
{
    const auto provider = providerFor(site);
    const auto address = provider ? provider->requestUrl(site, type, params) : std::nullopt;
    if (!address) {
        failLater(context, completion);
        return;
    }
    platform::HttpClient::get(QUrl(*address), context, [provider, address = *address, type, context, completion](
                                                           const platform::HttpResponse &response) {
        platform::log(QStringLiteral("Request: ") + address);
        if (response.isTransportFailure()) {
            completion(false, std::nullopt);
            return;
        }
        // Reading the JSON and mapping it walk the whole answer: both stay off the main thread.
        platform::runInBackground<std::optional<ParsedContent>>(
            context,
            [provider, body = response.body, type]() -> std::optional<ParsedContent> {
                const auto json = JsonRead::document(body);
                return json ? provider->parseRequest(*json, type) : std::nullopt;
            },
            [context, completion](std::optional<ParsedContent> parsed) {
                if (!parsed) {
                    completion(false, std::nullopt);
                    return;
                }
                for (const auto &followUp : parsed->followUps)
                    followUp(context);
                completion(true, parsed->records);
            });
    });
}
