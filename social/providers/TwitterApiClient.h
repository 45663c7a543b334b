#pragma once

#include "platform/network/OAuth1Signer.h"

#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// The two Twitter API (1.1) requests the feeds need, each signed with the app's OAuth
// credentials. Callbacks run once, on the main thread, dropped when context is gone; the answer
// is read as JSON on the background pool.
class TwitterApiClient
{
public:
    using Success = std::function<void(const QJsonValue &result)>;
    using SearchSuccess = std::function<void(const QJsonValue &statuses, const QJsonValue &searchMetadata)>;
    // The error's description: it names the address without its query.
    using Failure = std::function<void(const QString &error)>;

    TwitterApiClient(QString apiRoot, platform::OAuth1Signer::Credentials credentials);

    // 20 tweets of a user, newest first, at or below maxId: no replies, no retweets, full texts.
    void getUserTimeline(const QString &screenName, std::optional<qint64> maxId, QObject *context, Success success,
                         Failure failure) const;
    // 20 tweets matching query (popular and recent mixed), at or below maxId, full texts.
    void getSearchTweets(const QString &query, std::optional<qint64> maxId, QObject *context, SearchSuccess success,
                         Failure failure) const;

private:
    void get(const QString &path, const platform::OAuth1Signer::Parameters &parameters, QObject *context,
             Success success, Failure failure) const;

    QString m_apiRoot;
    platform::OAuth1Signer::Credentials m_credentials;
};
