#pragma once

#include "social/model/SocialProvider.h"

class QObject;

// The tweets of a user's timeline, or of a search when the identifier begins with "?". It fetches
// its pages itself, through the signed requests of the Twitter API client; the next page's token is
// the id of the last tweet of a page.
class TwitterProvider : public SocialProvider
{
public:
    // A signed request, as a Twitter page has no address of its own; the key plays no part.
    // Reads the API root and the credentials from the settings now. A token is decreased by one
    // (the API's max_id includes it) and written back into params; a token that is no 64-bit
    // decimal above the smallest fails the page without a request. A failed search is logged.
    void fetch(const QString &identifier, const std::optional<QString> &key, SocialRequestParams &params,
               QObject *context, SocialCompletion completion) const override;
    // None: Twitter pages are not fetched by address.
    std::optional<QString> requestUrl(const QString &identifier, const std::optional<QString> &key,
                                      const SocialRequestParams &params) const override;
    // The tweets of an array (anything else gives none); the token is the id of the last tweet
    // that has one.
    SocialPage parseRequest(const QJsonValue &json) const override;

private:
    // A search's tweets and its metadata as the console shows it (compact JSON), when it has any.
    struct SearchPage
    {
        SocialPage tweets;
        std::optional<QString> metadata;
    };

    static SocialPage pageOf(const QJsonValue &tweets, const SocialHosts &hosts);
    static SearchPage searchPageOf(const QJsonValue &result, const SocialHosts &hosts);
};
