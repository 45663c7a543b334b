#pragma once

#include "platform/network/JsonPageRequest.h"
#include "platform/network/OAuth1Signer.h"

#include <QString>
#include <optional>

// The two Twitter API (1.1) requests the feeds need, each signed with the app's OAuth
// credentials, for the JSON page request to send. A status outside 200-299 fails; nothing is
// logged: the feed tells failures in its own words (errorText).
class TwitterApiClient
{
public:
    TwitterApiClient(QString apiRoot, platform::OAuth1Signer::Credentials credentials);

    // 20 tweets of a user, newest first, at or below maxId: no replies, no retweets, full texts.
    // The answer is the list of tweets.
    platform::JsonPageRequest userTimeline(const QString &screenName, std::optional<qint64> maxId) const;
    // 20 tweets matching query (popular and recent mixed), at or below maxId, full texts. The
    // answer holds them under "statuses", beside "search_metadata".
    platform::JsonPageRequest searchTweets(const QString &query, std::optional<qint64> maxId) const;

    // A failed request's description: the transport's error, "HTTP <status> from <address>" with
    // the service's first error code, or the answer that is not JSON; the address without its query.
    static QString errorText(const platform::PageFailure &failure);

private:
    platform::JsonPageRequest signedGet(const QString &path,
                                        const platform::OAuth1Signer::Parameters &parameters) const;

    QString m_apiRoot;
    platform::OAuth1Signer::Credentials m_credentials;
};
