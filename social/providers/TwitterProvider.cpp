/*
 * Fetches one page of tweets, for a user's timeline or a search, through TwitterApiClient's
 * callback requests instead of by address. The previous page's token, the id of its last tweet,
 * becomes the next request's max_id. The answer is parsed on the background pool using hosts
 * captured on the main thread. The next token comes from the last tweet that has an id.
 */
#include "social/providers/TwitterProvider.h"

#include "app/config/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "social/providers/TwitterApiClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A decimal 64-bit integer and nothing else (no sign but "-", no spaces).
std::optional<qint64> decimal(const QString &text)
{
    // For example, "-" alone gives none, and so does "12a". "99999999999999999999" passes the
    // digit check but toLongLong reports overflow, so it gives none too.
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype index = digitsFrom; index < text.size(); ++index) {
        if (text[index] < u'0' || text[index] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

void TwitterProvider::requestTweets(const QString &identifier, SocialRequestParams &params, QObject *context,
                                    SocialCompletion completion) const
{
    std::optional<qint64> maxId;
    if (params.nextPageToken) {
        const auto lastId = decimal(*params.nextPageToken);
        // The smallest value is refused because subtracting one from it would overflow.
        if (!lastId || *lastId == std::numeric_limits<qint64>::min()) {
            failPageLater(context, completion);
            return;
        }
        // For example, token "1050" gives maxId 1049, and the token becomes "1049". max_id
        // includes its own tweet, so tweet 1050 is not shown again.
        maxId = *lastId - 1;
        params.nextPageToken = QString::number(*maxId);
    }

    const TwitterApiClient client(Config::twitterApiRoot(),
                                  {Config::twitterConsumerKey(), Config::twitterConsumerSecret(),
                                   Config::twitterAccessToken(), Config::twitterAccessTokenSecret()});
    // hosts is copied by value, so the background job reads no settings.
    const auto deliver = [context, completion, hosts = hosts](const QJsonValue &tweets) {
        platform::runInBackground<SocialPage>(
            context, [tweets, hosts]() { return pageOf(tweets, hosts); },
            [completion](SocialPage page) { completion(true, page.items, page.nextPageToken); });
    };
    const auto fail = [completion]() { completion(false, std::nullopt, std::nullopt); };

    // An identifier that does not begin with "?" names a user.
    if (!identifier.startsWith(u'?')) {
        client.getUserTimeline(identifier, maxId, context, deliver, [fail](const QString &) { fail(); });
        return;
    }
    // remove takes out every "?", not only the first: "?cats?" becomes "cats -filter:retweets".
    const QString query = QString(identifier).remove(u'?') + " -filter:retweets"_L1;
    client.getSearchTweets(
        query, maxId, context,
        [deliver](const QJsonValue &statuses, const QJsonValue &searchMetadata) {
            // Search metadata is logged as compact JSON before the tweets are delivered.
            if (searchMetadata.isObject())
                platform::log(QString::fromUtf8(QJsonDocument(searchMetadata.toObject()).toJson(QJsonDocument::Compact)));
            deliver(statuses);
        },
        [fail](const QString &error) {
            // A failed search is logged with its error text; a failed timeline is not.
            platform::log(u"ErrorX"_s);
            platform::log(error);
            fail();
        });
}

std::optional<QString> TwitterProvider::requestUrl(const QString &, const std::optional<QString> &,
                                                   const SocialRequestParams &) const
{
    return std::nullopt;
}

SocialPage TwitterProvider::parseRequest(const QJsonValue &json) const
{
    return pageOf(json, hosts);
}

SocialPage TwitterProvider::pageOf(const QJsonValue &tweets, const SocialHosts &hosts)
{
    SocialPage page;
    page.items = itemsOf(tweets, [&hosts](const QJsonValue &tweet) { return SocialItem::initFromTwitter(tweet, hosts); });
    // The walk runs from the end and stops at the first tweet that has an id. An empty list gives
    // no token, which ends the feed.
    for (auto item = page.items.crbegin(); item != page.items.crend() && !page.nextPageToken; ++item)
        page.nextPageToken = (*item)->id;
    return page;
}
