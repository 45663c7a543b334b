#pragma once

#include "articles/wordpress/ContentProvider.h"
#include "listkit/records/WPPost.h"

#include <memory>

namespace platform {
struct HttpResponse;
}

// A site's own WordPress REST API (the site text ends in "/wp-json/wp/v2/"). Each post's
// attachments come from a second request per post, after the post has been handed over.
class RestApiProvider : public ContentProvider
{
public:
    std::optional<QString> requestUrl(const QString &site, RecordType type, const RequestParams &params) const override;
    std::optional<ParsedContent> parseRequest(const QJsonValue &json, RecordType type) const override;

    // Handles the answer to a post's attachment request (main thread): adds the attachments found,
    // then marks the post complete and runs its completedAction once, also when the request failed.
    static void parseAttachments(const platform::HttpResponse &response, const std::shared_ptr<WPPost> &post);
};
