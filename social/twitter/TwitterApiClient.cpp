/*
 * Builds the signed JsonPageRequest objects for the two Twitter API calls and turns a PageFailure
 * into a text for the log. Sending is left to the caller. signedGet signs the parameter list and
 * turns the request's own announcing and failure logging off.
 */
#include "social/twitter/TwitterApiClient.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/json/JsonRead.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using platform::JsonPageRequest;
using platform::OAuth1Signer;
using platform::PageFailure;

namespace {

// Without a maxId the request asks for the newest tweets and carries no max_id.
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

JsonPageRequest TwitterApiClient::userTimeline(const QString &screenName, std::optional<qint64> maxId) const
{
    OAuth1Signer::Parameters parameters{{u"screen_name"_s, screenName}, {u"count"_s, u"20"_s}};
    addMaxId(parameters, maxId);
    parameters += OAuth1Signer::Parameters{{u"trim_user"_s, u"false"_s},       {u"exclude_replies"_s, u"true"_s},
                                           {u"include_rts"_s, u"false"_s},     {u"contributor_details"_s, u"true"_s},
                                           {u"include_entities"_s, u"true"_s}, {u"tweet_mode"_s, u"extended"_s}};
    // These parameters are signed exactly as listed here, so changing one changes the signature.
    return signedGet(u"/1.1/statuses/user_timeline.json"_s, parameters);
}

JsonPageRequest TwitterApiClient::searchTweets(const QString &query, std::optional<qint64> maxId) const
{
    OAuth1Signer::Parameters parameters{{u"q"_s, query}, {u"result_type"_s, u"mixed"_s}, {u"count"_s, u"20"_s}};
    addMaxId(parameters, maxId);
    parameters += OAuth1Signer::Parameters{{u"include_entities"_s, u"true"_s}, {u"tweet_mode"_s, u"extended"_s}};
    return signedGet(u"/1.1/search/tweets.json"_s, parameters);
}

QString TwitterApiClient::errorText(const PageFailure &failure)
{
    // Transport failures and answers that are not JSON already carry their own description.
    if (failure.reason != PageFailure::Reason::Status)
        return failure.description;
    // The service's first error code ({"errors":[{"code":32,...}]}); its message is left out: the
    // log keeps to what the app itself knows.
    QString error =
        u"HTTP %1 from %2"_s.arg(failure.statusCode).arg(platform::UrlPolicy::redacted(failure.answerAddress));
    // An answer that could not be read as JSON is absent, and then no code is added. For example,
    // status 401 with code 32 gives "HTTP 401 from <address>, error code 32".
    const std::optional<QJsonValue> &json = failure.answer;
    if (const auto code = json ? JsonRead::integer((*json)["errors"_L1][0]["code"_L1]) : std::nullopt)
        error += u", error code %1"_s.arg(*code);
    return error;
}

JsonPageRequest TwitterApiClient::signedGet(const QString &path, const OAuth1Signer::Parameters &parameters) const
{
    const QUrl endpoint(m_apiRoot + path);
    // A fresh nonce and the current time are drawn on each call, so each request has its own
    // signature.
    const QByteArray authorization = OAuth1Signer::authorizationHeader(
        "GET", endpoint, parameters, m_credentials, OAuth1Signer::newNonce(), QDateTime::currentSecsSinceEpoch());
    // The query goes on the wire exactly as it was signed.
    JsonPageRequest request(QUrl::fromEncoded(endpoint.toEncoded() + '?' + OAuth1Signer::encodedQuery(parameters)));
    // The request stays silent and logs nothing, so the feed can report failures through
    // errorText.
    request.announce = JsonPageRequest::Announce::Quiet;
    request.logsFailures = false;
    // The signature travels in the header, and the query holds only the signed parameters.
    request.headers = {{"Authorization", authorization}};
    return request;
}
