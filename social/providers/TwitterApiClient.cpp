/*
 * Signs and sends the two Twitter API GET requests with OAuth 1.0, then hands their JSON to
 * callbacks. Each public request builds its own parameter list and passes it to get. get signs the
 * list, sends it with the Authorization header, and turns a transport error or a non-success
 * status into an error text. A body that succeeds is parsed on the background pool, and then
 * either success or failure runs.
 */
#include "social/providers/TwitterApiClient.h"

#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/json/JsonRead.h"
#include "platform/network/HttpClient.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using platform::OAuth1Signer;

namespace {

// An error answer's status and the service's first error code ({"errors":[{"code":32,...}]}); the
// message is left out: the log keeps to what the app itself knows.
QString httpError(const platform::HttpResponse &response)
{
    // The address is redacted, so the query with its signed parameters never reaches the text.
    QString error = u"HTTP %1 from %2"_s.arg(response.statusCode).arg(platform::UrlPolicy::redacted(response.url));
    const auto json = JsonRead::document(response.body);
    // A body that is not JSON, or that has no errors list, adds no code. For example, status 401
    // with code 32 gives "HTTP 401 from <address>, error code 32".
    if (const auto code = json ? JsonRead::integer((*json)["errors"_L1][0]["code"_L1]) : std::nullopt)
        error += u", error code %1"_s.arg(*code);
    return error;
}

// With no maxId the request asks for the newest tweets and carries no max_id.
void addMaxId(OAuth1Signer::Parameters &parameters, std::optional<qint64> maxId)
{
    if (maxId)
        parameters.append({u"max_id"_s, QString::number(*maxId)});
}

} // namespace

TwitterApiClient::TwitterApiClient(QString apiRoot, platform::OAuth1Signer::Credentials credentials)
    : m_apiRoot(std::move(apiRoot))
    , m_credentials(std::move(credentials))
{
}

void TwitterApiClient::getUserTimeline(const QString &screenName, std::optional<qint64> maxId, QObject *context,
                                       Success success, Failure failure) const
{
    // The same list is used both to sign and to build the query, so the two cannot drift apart.
    OAuth1Signer::Parameters parameters{{u"screen_name"_s, screenName}, {u"count"_s, u"20"_s}};
    addMaxId(parameters, maxId);
    parameters += OAuth1Signer::Parameters{{u"trim_user"_s, u"false"_s},
                                           {u"exclude_replies"_s, u"true"_s},
                                           {u"include_rts"_s, u"false"_s},
                                           {u"contributor_details"_s, u"true"_s},
                                           {u"include_entities"_s, u"true"_s},
                                           {u"tweet_mode"_s, u"extended"_s}};
    get(u"/1.1/statuses/user_timeline.json"_s, parameters, context, std::move(success), std::move(failure));
}

void TwitterApiClient::getSearchTweets(const QString &query, std::optional<qint64> maxId, QObject *context,
                                       SearchSuccess success, Failure failure) const
{
    OAuth1Signer::Parameters parameters{{u"q"_s, query}, {u"result_type"_s, u"mixed"_s}, {u"count"_s, u"20"_s}};
    addMaxId(parameters, maxId);
    parameters += OAuth1Signer::Parameters{{u"include_entities"_s, u"true"_s}, {u"tweet_mode"_s, u"extended"_s}};
    get(u"/1.1/search/tweets.json"_s, parameters, context,
        [success = std::move(success)](const QJsonValue &result) {
            // The search answer is split into its tweets and its metadata before it reaches the
            // caller.
            success(result["statuses"_L1], result["search_metadata"_L1]);
        },
        std::move(failure));
}

void TwitterApiClient::get(const QString &path, const OAuth1Signer::Parameters &parameters, QObject *context,
                           Success success, Failure failure) const
{
    const QUrl endpoint(m_apiRoot + path);
    // A fresh nonce and the current time are drawn on each call, so each request carries its own
    // signature.
    const QByteArray authorization = OAuth1Signer::authorizationHeader(
        "GET", endpoint, parameters, m_credentials, OAuth1Signer::newNonce(), QDateTime::currentSecsSinceEpoch());
    // The query goes on the wire exactly as it was signed.
    const QUrl url = QUrl::fromEncoded(endpoint.toEncoded() + '?' + OAuth1Signer::encodedQuery(parameters));
    platform::HttpClient::get(
        url, context,
        [context, success = std::move(success), failure = std::move(failure)](const platform::HttpResponse &response) {
            // A transport failure has no status to report, so its own error text is passed on.
            if (response.isTransportFailure()) {
                failure(response.errorText);
                return;
            }
            // For a status outside success, the text names the status and the service's error
            // code.
            if (!response.isSuccess()) {
                failure(httpError(response));
                return;
            }
            // The message is built here from the response, because the background job receives
            // only the body.
            const QString notJson = u"The answer from %1 is not JSON"_s.arg(platform::UrlPolicy::redacted(response.url));
            // Parsing runs off the main thread, and the result comes back bound to context.
            platform::runInBackground<std::optional<QJsonValue>>(
                context, [body = response.body]() { return JsonRead::document(body); },
                [success, failure, notJson](std::optional<QJsonValue> json) {
                    // A body that is not JSON fails with the prepared message instead of reaching
                    // success.
                    if (json)
                        success(*json);
                    else
                        failure(notJson);
                });
        },
        {{"Authorization", authorization}});
}
