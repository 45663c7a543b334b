/*
 * Fetches one page of tweets, for a user's timeline or a search, by sending the signed requests of
 * TwitterApiClient with send. The previous page's last tweet id becomes the next max_id. Each
 * answer is turned into a page by a closure holding a copy of the hosts. A search page also
 * carries its metadata, which is logged along with any failures.
 */
#include "social/twitter/TwitterProvider.h"

#include "app/config/Config.h"
#include "platform/foundation/Log.h"
#include "social/twitter/TwitterApiClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A decimal 64-bit integer and nothing else (no sign but "-", no spaces).
std::optional<qint64> decimal(const QString &text)
{
    // For example, "-" alone gives none, and so does "12a". A run of digits too long for 64 bits
    // passes the check but fails toLongLong, so it gives none too.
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

void TwitterProvider::fetch(const QString &identifier, const std::optional<QString> &, SocialRequestParams &params,
                            QObject *context, SocialCompletion completion) const
{
    std::optional<qint64> maxId;
    if (params.nextPageToken) {
        const auto lastId = decimal(*params.nextPageToken);
        // The smallest value is refused because subtracting one from it would overflow.
        if (!lastId || *lastId == std::numeric_limits<qint64>::min()) {
            failPageLater(context, completion);
            return;
        }
        // For example, token "1050" gives maxId 1049, and params carries "1049" from here on.
        // max_id includes its own tweet, so 1050 is not repeated.
        maxId = *lastId - 1;
        params.nextPageToken = QString::number(*maxId);
    }

    const TwitterApiClient client(Config::twitterApiRoot(),
                                  {Config::twitterConsumerKey(), Config::twitterConsumerSecret(),
                                   Config::twitterAccessToken(), Config::twitterAccessTokenSecret()});
    if (!identifier.startsWith(u'?')) {
        client.userTimeline(identifier, maxId)
            .send<SocialPage>(
                context, [hosts = hosts](const QJsonValue &tweets) { return pageOf(tweets, hosts); },
                [completion](std::optional<SocialPage> page, const platform::PageFailure &) {
                    complete(completion, page);
                });
        return;
    }
    // remove takes out every "?", not only the first: "?cats?" becomes "cats -filter:retweets".
    const QString query = QString(identifier).remove(u'?') + " -filter:retweets"_L1;
    client.searchTweets(query, maxId)
        .send<SearchPage>(
            context, [hosts = hosts](const QJsonValue &result) { return searchPageOf(result, hosts); },
            [completion](std::optional<SearchPage> page, const platform::PageFailure &failure) {
                // Only a failed search is logged; timeline failures reach the completion unlogged.
                if (!page) {
                    platform::log(u"ErrorX"_s);
                    platform::log(TwitterApiClient::errorText(failure));
                } else if (page->metadata) {
                    platform::log(*page->metadata);
                }
                // A failure passes no page, and a success passes only the tweets, without the
                // metadata.
                complete(completion, page ? std::optional(page->tweets) : std::nullopt);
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
    page.items = itemsOf(tweets,
                         [&hosts](const QJsonValue &tweet) { return SocialItem::initFromTwitter(tweet, hosts); });
    // The walk runs from the last tweet and stops at the first one with an id. An empty page gives
    // no token, which ends the feed.
    for (auto item = page.items.crbegin(); item != page.items.crend() && !page.nextPageToken; ++item)
        page.nextPageToken = (*item)->id;
    return page;
}

TwitterProvider::SearchPage TwitterProvider::searchPageOf(const QJsonValue &result, const SocialHosts &hosts)
{
    // The tweets come from "statuses"; a "search_metadata" that is not an object leaves metadata
    // empty.
    SearchPage page{pageOf(result["statuses"_L1], hosts), std::nullopt};
    if (const QJsonValue metadata = result["search_metadata"_L1]; metadata.isObject())
        page.metadata = QString::fromUtf8(QJsonDocument(metadata.toObject()).toJson(QJsonDocument::Compact));
    return page;
}
