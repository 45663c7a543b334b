/*
 * Turns a site's REST API answers into records. requestUrl builds the post or category address,
 * and parseRequest maps each array element through postFrom or categoryFrom. For every post with a
 * wp:attachment link, parseRequest also adds a follow-up closure that fetches that link later.
 * parseAttachments handles the follow-up's answer, filling the shared post's attachments list and
 * clearing attachmentsIncomplete. Because the closure holds the post by shared pointer, the
 * records already handed to the caller change in place when the attachments arrive.
 */
#include "articles/wordpress/RestApiProvider.h"

#include "listkit/records/WPCategory.h"
#include "listkit/text/DateText.h"
#include "platform/foundation/HtmlEntities.h"
#include "platform/json/JsonRead.h"
#include "platform/network/HttpClient.h"

#include <QUrl>

using namespace JsonRead;

namespace {

std::shared_ptr<WPPost> postFrom(const QJsonValue &json)
{
    auto post = std::make_shared<WPPost>();
    // Titles and author names have HTML entities decoded; the rendered content is kept as markup.
    post->title = platform::decodedHtmlEntities(text(json[QLatin1String("title")][QLatin1String("rendered")]));
    post->id = integer(json[QLatin1String("id")]);
    post->date = dateText(json[QLatin1String("date")]);
    post->link = text(json[QLatin1String("link")]);
    post->content = text(json[QLatin1String("content")][QLatin1String("rendered")]);
    // Tags and categories are stored as text ids, and loadRelated sends the first one as its
    // filter.
    QStringList tags;
    for (const QJsonValue &tag : listForm(json[QLatin1String("tags")]))
        tags.append(textForm(tag));
    post->tags = tags;
    QStringList categories;
    for (const QJsonValue &category : listForm(json[QLatin1String("categories")]))
        categories.append(textForm(category));
    post->categories = categories;

    // _embedded is present because requestUrl asks for _embed=1; it carries the author and
    // featured media objects.
    const QJsonValue embedded = json[QLatin1String("_embedded")];
    // An empty list reads as absent: its first element is undefined.
    const QJsonValue author = embedded[QLatin1String("author")][0];
    // WordPress keeps display names HTML-escaped ("AT&amp;T").
    post->author.name = platform::decodedHtmlEntities(text(author[QLatin1String("name")]));
    post->author.id = integer(author[QLatin1String("id")]);
    // The comment count is the length of the replies list, not a numeric field.
    post->comment_count = listForm(json[QLatin1String("replies")]).size();
    // Any status other than exactly open counts as closed.
    post->comment_open = text(json[QLatin1String("comment_status")]) == QStringLiteral("open");
    const QJsonValue featured = embedded[QLatin1String("wp:featuredmedia")][0];
    // The header image uses the featured media's source address, and the list thumbnail uses its
    // medium size.
    post->featured_media.url = encoded(text(featured[QLatin1String("source_url")]));
    post->thumbnail.url = encoded(text(featured[QLatin1String("media_details")][QLatin1String("sizes")]
                                               [QLatin1String("medium")][QLatin1String("source_url")]));
    return post;
}

std::optional<QString> sizeAddress(const QJsonValue &sizes, QLatin1String size)
{
    return encoded(text(sizes[size][QLatin1String("source_url")]));
}

std::optional<WPAttachment> attachmentFrom(const QJsonValue &json)
{
    WPAttachment attachment;
    attachment.id = integer(json[QLatin1String("id")]);
    const QJsonValue details = json[QLatin1String("media_details")];
    const QJsonValue sizes = details[QLatin1String("sizes")];
    // The full size is only a first choice; a record with a MIME type replaces it below with its
    // source address.
    attachment.url = sizeAddress(sizes, QLatin1String("full"));
    if (const auto mime = text(json[QLatin1String("mime_type")])) {
        attachment.mime = mime;
        attachment.url = encoded(text(json[QLatin1String("source_url")]));
        if (mime->contains(QLatin1String("audio/"))) {
            WPAttachment::AudioMeta meta;
            meta.artist = textForm(details[QLatin1String("artist")]);
            meta.album = textForm(details[QLatin1String("album")]);
            // Seconds to milliseconds; a length that does not fit stays unset.
            qint64 milliseconds = 0;
            // Example: a length of 215 seconds becomes 215000 ms.
            if (const auto seconds = integerForm(details[QLatin1String("length")]);
                seconds && !qMulOverflow(*seconds, qint64(1000), &milliseconds))
                meta.length = milliseconds;
            attachment.audio_meta = meta;
        }
    }
    attachment.description = text(json[QLatin1String("description")][QLatin1String("rendered")]);
    attachment.sizes.large = sizeAddress(sizes, QLatin1String("large"));
    attachment.sizes.medium = sizeAddress(sizes, QLatin1String("medium"));
    attachment.sizes.thumbnail = sizeAddress(sizes, QLatin1String("thumbnail"));
    // A record that ends up without an address is dropped from the list.
    if (!attachment.url)
        return std::nullopt;
    return attachment;
}

std::shared_ptr<WPCategory> categoryFrom(const QJsonValue &json)
{
    auto category = std::make_shared<WPCategory>();
    category->id = textForm(json[QLatin1String("id")]);
    category->name = platform::decodedHtmlEntities(textForm(json[QLatin1String("name")]));
    category->count = integerForm(json[QLatin1String("count")]);
    return category;
}

} // namespace

std::optional<QString> RestApiProvider::requestUrl(const QString &site, RecordType type,
                                                   const RequestParams &params) const
{
    switch (type) {
    case RecordType::Post:
        // site is joined without a separator, so it must already end in a slash. postFilters adds
        // the request's filters under the REST names categories and tags.
        return site + QStringLiteral("posts?_embed=1")
               + postFilters(params, QStringLiteral("categories"), QStringLiteral("tags"));
    case RecordType::Category:
        // Categories come most used first, and per_page takes categoryCount, so the strip's 20
        // gives per_page=20.
        return site + QStringLiteral("categories?orderby=count&order=desc&per_page=")
               + QString::number(params.categoryCount);
    }
    return std::nullopt;
}

std::optional<ParsedContent> RestApiProvider::parseRequest(const QJsonValue &json, RecordType type) const
{
    ParsedContent parsed;
    switch (type) {
    case RecordType::Post:
        for (const QJsonValue &element : listForm(json)) {
            const auto post = postFrom(element);
            // The address is the post's first wp:attachment link. A post without one keeps
            // attachmentsIncomplete unset and gets no follow-up.
            if (const auto link =
                    text(element[QLatin1String("_links")][QLatin1String("wp:attachment")][0][QLatin1String("href")])) {
                // Only a post whose attachment request is really sent waits for its attachments.
                post->attachmentsIncomplete = true;
                // The follow-up is not run here; the client runs it with its context object. It
                // holds the post by shared pointer, so the post stays alive until the answer
                // arrives.
                parsed.followUps.append([post, address = *link](QObject *context) {
                    platform::HttpClient::get(QUrl(address), context, [post](const platform::HttpResponse &response) {
                        parseAttachments(response, post);
                    });
                });
            }
            parsed.records.append(post);
        }
        return parsed;
    case RecordType::Category:
        for (const QJsonValue &element : listForm(json))
            parsed.records.append(categoryFrom(element));
        return parsed;
    }
    return std::nullopt;
}

void RestApiProvider::parseAttachments(const platform::HttpResponse &response, const std::shared_ptr<WPPost> &post)
{
    // A transport failure or a body that is not JSON adds nothing, but the post is still marked
    // complete below.
    if (!response.isTransportFailure()) {
        if (const auto json = document(response.body)) {
            for (const QJsonValue &element : listForm(*json)) {
                if (auto attachment = attachmentFrom(element))
                    post->attachments.append(*attachment);
            }
        }
    }
    // The flag is cleared only after the loop, so the gallery sees either the pending state or the
    // whole list.
    post->attachmentsIncomplete = false;
    if (post->completedAction)
        post->completedAction(QStringLiteral("abc"));
}
