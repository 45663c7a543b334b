#pragma once

#include "platform/feed/FeedResult.h"

#include <QByteArray>

namespace platform {

// Reads a JSON Feed (version 1 or 1.1) with its items mapped onto the RSS item parts: "title"
// (else the start of the item's text);
// "url" (else "external_url") as the link; "date_published" (else "date_modified"); "summary" as
// the description (else the content); "content_html" (else "content_text", escaped) as the
// encoded content; "image" (else "banner_image") as the picture, which the lists take first as
// they take an RSS item's first media back link; the first attachment as the enclosure.
class JsonFeedReader
{
public:
    static FeedResult read(const QByteArray &document);
};

} // namespace platform
