/*
 * Turns a Vimeo API list answer into a VimeoPage. fromAnswer checks that "data" is an array, reads
 * the paging flag and hands each element to videoFromVimeoJson, which fills one Video field by
 * field. A missing field leaves that member unset instead of failing the page.
 */
#include "media/vimeo/VimeoPage.h"

#include "listkit/text/DateText.h"
#include "platform/json/JsonRead.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using JsonRead::text;

std::optional<VimeoPage> VimeoPage::fromAnswer(const QJsonValue &answer)
{
    // On an answer that is not an object this is undefined, so such an answer also gives none.
    const QJsonValue data = answer["data"_L1];
    if (!data.isArray())
        return std::nullopt;
    VimeoPage page;
    page.hasMore = answer["paging"_L1]["next"_L1].isString();
    // An element that is not an object still adds a Video, with every field unset.
    for (const QJsonValue entry : data.toArray())
        page.videos.append(videoFromVimeoJson(entry));
    return page;
}

std::shared_ptr<Video> VimeoPage::videoFromVimeoJson(const QJsonValue &entry)
{
    auto video = std::make_shared<Video>();
    video->vimeoId = text(entry["uri"_L1]);
    // "/videos/123" becomes "123"; remove drops every occurrence of the text.
    if (video->vimeoId)
        video->vimeoId->remove(u"/videos/"_s);
    video->description = text(entry["description"_L1]);
    // A later picture of the same width replaces an earlier one.
    for (const QJsonValue &size : JsonRead::listForm(entry["pictures"_L1]["sizes"_L1])) {
        // A width that is missing or not an integer counts as 0 and matches neither size.
        const qint64 width = JsonRead::integer(size["width"_L1]).value_or(0);
        if (width == 200)
            video->thumbnails.medium.url = text(size["link"_L1]);
        else if (width == 1920)
            video->thumbnails.high.url = text(size["link"_L1]);
    }
    video->publishedAt = dateText(entry["created_time"_L1]);
    video->authorTitle = text(entry["user"_L1]["name"_L1]);
    video->title = text(entry["name"_L1]);
    video->link = text(entry["link"_L1]);
    return video;
}
