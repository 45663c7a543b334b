/*
 * Serves posts and categories from the WordPress.com REST API for one site. requestUrl builds the
 * address under the configured API root. parseRequest maps the answer's "posts" or "categories"
 * list into records through the helpers below, which read fields with the JsonRead functions. The
 * helpers decode HTML entities in titles and names and pass media addresses through encoded.
 * Neither member keeps state between calls.
 */
#include "articles/wordpress/JetPackProvider.h"

#include "app/config/Config.h"
#include "listkit/records/WPCategory.h"
#include "listkit/records/WPPost.h"
#include "listkit/text/DateText.h"
#include "platform/foundation/HtmlEntities.h"
#include "platform/json/JsonRead.h"

using namespace JsonRead;

namespace {

// Every request of this provider starts from this address; the site goes in as given.
QString sitesAddress(const QString &site)
{
    return Config::wordpressComApiRoot() + QStringLiteral("/rest/v1.1/sites/") + site;
}

// Tags and categories are kept by slug, in the order members yields the terms.
QStringList slugsOf(const QJsonValue &terms)
{
    QStringList slugs;
    for (const QJsonValue &term : members(terms))
        slugs.append(textForm(term[QLatin1String("slug")]));
    return slugs;
}

// The file address and the three thumbnail sizes pass through encoded; the mime type and
// description stay as sent.
WPAttachment attachmentFrom(const QJsonValue &json)
{
    WPAttachment attachment;
    attachment.id = integer(json[QLatin1String("ID")]);
    attachment.url = encoded(text(json[QLatin1String("URL")]));
    attachment.mime = text(json[QLatin1String("mime_type")]);
    attachment.description = text(json[QLatin1String("description")]);
    // When the answer has no thumbnails object, lookups in it give undefined values instead of
    // failing.
    const QJsonValue thumbnails = json[QLatin1String("thumbnails")];
    attachment.sizes.large = encoded(text(thumbnails[QLatin1String("large")]));
    attachment.sizes.medium = encoded(text(thumbnails[QLatin1String("medium")]));
    attachment.sizes.thumbnail = encoded(text(thumbnails[QLatin1String("thumbnail")]));
    return attachment;
}

std::shared_ptr<WPPost> postFrom(const QJsonValue &json)
{
    auto post = std::make_shared<WPPost>();
    post->title = platform::decodedHtmlEntities(text(json[QLatin1String("title")]));
    post->id = integer(json[QLatin1String("ID")]);
    post->date = dateText(json[QLatin1String("date")]);
    // The link is kept as sent, unlike the media addresses below, which go through encoded.
    post->link = text(json[QLatin1String("URL")]);
    post->content = text(json[QLatin1String("content")]);
    post->tags = slugsOf(json[QLatin1String("tags")]);
    post->categories = slugsOf(json[QLatin1String("categories")]);
    const QJsonValue author = json[QLatin1String("author")];
    // WordPress keeps display names HTML-escaped ("AT&amp;T").
    post->author.name = platform::decodedHtmlEntities(text(author[QLatin1String("name")]));
    post->author.id = integer(author[QLatin1String("ID")]);
    // The comment count and whether comments are open both come from the nested discussion object.
    const QJsonValue discussion = json[QLatin1String("discussion")];
    post->comment_count = integer(discussion[QLatin1String("comment_count")]);
    post->comment_open = boolean(discussion[QLatin1String("comments_open")]);
    post->featured_media.url = encoded(text(json[QLatin1String("featured_image")]));
    // The thumbnail address sits one level down, under post_thumbnail's URL.
    post->thumbnail.url = encoded(text(json[QLatin1String("post_thumbnail")][QLatin1String("URL")]));
    for (const QJsonValue &attachment : members(json[QLatin1String("attachments")], true))
        post->attachments.append(attachmentFrom(attachment));
    return post;
}

std::shared_ptr<WPCategory> categoryFrom(const QJsonValue &json)
{
    auto category = std::make_shared<WPCategory>();
    // The slug serves as the category's id, the same value that slugsOf puts in each post's
    // categories.
    category->id = textForm(json[QLatin1String("slug")]);
    category->name = platform::decodedHtmlEntities(textForm(json[QLatin1String("name")]));
    category->count = integerForm(json[QLatin1String("post_count")]);
    return category;
}

} // namespace

std::optional<QString> JetPackProvider::requestUrl(const QString &site, RecordType type,
                                                   const RequestParams &params) const
{
    switch (type) {
    case RecordType::Post:
        // The fields parameter narrows the answer to what postFrom reads, and the filters follow
        // as "&" pairs. Page 2 ends the address in "...,attachments&page=2".
        return sitesAddress(site)
               + QStringLiteral("/posts?fields=ID,author,title,URL,content,discussion,featured_image,post_thumbnail,"
                                "tags,categories,discussion,date,attachments")
               + postFilters(params, QStringLiteral("category"), QStringLiteral("tag"));
    case RecordType::Category:
        // Categories come most-used first, at most categoryCount of them: 10 gives "&number=10".
        return sitesAddress(site)
               + QStringLiteral("/categories?order_by=count&order=DESC&fields=ID,slug,name,post_count")
               + QStringLiteral("&number=") + QString::number(params.categoryCount);
    }
    // Reached only for a RecordType value outside both cases.
    return std::nullopt;
}

std::optional<ParsedContent> JetPackProvider::parseRequest(const QJsonValue &json, RecordType type) const
{
    ParsedContent parsed;
    switch (type) {
    case RecordType::Post:
        // Each element of "posts" becomes one record. Either type yields a result, however little
        // listForm finds.
        for (const QJsonValue &element : listForm(json[QLatin1String("posts")]))
            parsed.records.append(postFrom(element));
        return parsed;
    case RecordType::Category:
        for (const QJsonValue &element : listForm(json[QLatin1String("categories")]))
            parsed.records.append(categoryFrom(element));
        return parsed;
    }
    // As in requestUrl, only a type outside both cases gives none.
    return std::nullopt;
}
