#pragma once

#include "articles/wordpress/ContentProvider.h"
#include "social/photos/WordpressProvider.h"

// A WordPress answer read as posts and as categories; the posts also become the photos of a
// WordPress photo tab. The posts' follow-up requests are not sent: they only fetch more answers.
inline void readWordpressAnswer(const ContentProvider &provider, const QJsonValue &answer)
{
    if (const auto posts = provider.parseRequest(answer, RecordType::Post))
        WordpressProvider::photosFromPosts(posts->records);
    provider.parseRequest(answer, RecordType::Category);
}
