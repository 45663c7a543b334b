/*
 * Reads a YouTube Data API list answer into a YoutubePage. fromAnswer takes the next-page token
 * and passes each element of "items" to videoFromItem. It keeps only the videos that have both a
 * high thumbnail address and a video id. videoFromItem fills a Video from the item and its
 * snippet, decodes HTML entities in the title and description, and builds a watch link on the
 * given web root.
 */
#include "media/youtube/YoutubePage.h"

#include "listkit/text/DateText.h"
#include "listkit/text/QueryValue.h"
#include "platform/foundation/HtmlEntities.h"
#include "platform/json/JsonRead.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using JsonRead::text;

std::optional<YoutubePage> YoutubePage::fromAnswer(const QJsonValue &answer, const QString &webRoot)
{
    const QJsonValue items = answer["items"_L1];
    // Without an items array the answer is not treated as a page at all, which is different from a
    // valid page with zero items.
    if (!items.isArray())
        return std::nullopt;
    YoutubePage page;
    // An absent token stays none, which is how the last page is marked.
    page.nextPageToken = text(answer["nextPageToken"_L1]);
    for (const QJsonValue item : items.toArray()) {
        auto video = videoFromItem(item, webRoot);
        if (video->thumbnails.high.url && video->youtubeId)
            page.videos.append(std::move(video));
    }
    return page;
}

std::shared_ptr<Video> YoutubePage::videoFromItem(const QJsonValue &item, const QString &webRoot)
{
    auto video = std::make_shared<Video>();
    const QJsonValue snippet = item["snippet"_L1];
    // Search results hold the id under id.videoId, and playlist items hold it under
    // snippet.resourceId.videoId; the search form is tried first.
    video->youtubeId = text(item["id"_L1]["videoId"_L1]);
    if (!video->youtubeId)
        video->youtubeId = text(snippet["resourceId"_L1]["videoId"_L1]);
    // The service escapes titles and descriptions as HTML; they show as plain text.
    video->description = platform::decodedHtmlEntities(text(snippet["description"_L1]));
    const QJsonValue thumbnails = snippet["thumbnails"_L1];
    video->thumbnails.high.url = text(thumbnails["high"_L1]["url"_L1]);
    video->thumbnails.medium.url = text(thumbnails["medium"_L1]["url"_L1]);
    video->thumbnails.default_.url = text(thumbnails["default"_L1]["url"_L1]);
    video->publishedAt = dateText(snippet["publishedAt"_L1]);
    video->authorTitle = text(snippet["channelTitle"_L1]);
    video->channelID = text(snippet["channelId"_L1]);
    video->title = platform::decodedHtmlEntities(text(snippet["title"_L1]));
    // Without an id there is no link. The id is escaped as a query value, so a character such as
    // "&" cannot end the v parameter.
    if (video->youtubeId)
        video->link = webRoot + u"/watch?v="_s + encodedQueryValue(*video->youtubeId);
    return video;
}
