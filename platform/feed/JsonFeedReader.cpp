/*
 * Reads a JSON Feed into FeedItems: the document must parse and carry a version naming the
 * format's site. Each object in items is then mapped by readItem, where each part takes the first
 * of its candidate members that holds text.
 */
#include "platform/feed/JsonFeedReader.h"

#include "platform/feed/FeedText.h"
#include "platform/feed/Rfc822Date.h"
#include "platform/json/JsonRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The first member of the object that holds a text.
std::optional<QString> firstText(const QJsonObject &object, std::initializer_list<QLatin1StringView> keys)
{
    for (const QLatin1StringView key : keys) {
        if (std::optional<QString> text = JsonRead::text(object.value(key)))
            return text;
    }
    return std::nullopt;
}

FeedItem readItem(const QJsonObject &json)
{
    FeedItem item;
    item.title = JsonRead::text(json.value("title"_L1));
    item.link = firstText(json, {"url"_L1, "external_url"_L1});
    // parseRfc822Date falls back to ISO 8601 for text it cannot read as RFC 822.
    if (const std::optional<QString> date = firstText(json, {"date_published"_L1, "date_modified"_L1}))
        item.pubDate = parseRfc822Date(*date);
    item.contentEncoded = JsonRead::text(json.value("content_html"_L1));
    if (!item.contentEncoded) {
        if (const std::optional<QString> text = JsonRead::text(json.value("content_text"_L1)))
            item.contentEncoded = plainTextAsHtml(*text);
    }
    const std::optional<QString> summary = JsonRead::text(json.value("summary"_L1));
    // The summary is plain text, so it is escaped to HTML. Without one, the description is the
    // content, so content_text "a<b" describes as "a&lt;b".
    item.description = summary ? std::optional(summary->toHtmlEscaped()) : item.contentEncoded;
    // Titles are optional in a JSON Feed (short posts have none): the start of the text stands in.
    if (!item.title || item.title->trimmed().isEmpty())
        item.title = textStart(item.description);
    if (const std::optional<QString> image = firstText(json, {"image"_L1, "banner_image"_L1}))
        item.mediaBackLinks = QStringList{*image};
    // Indexing a missing or empty attachments array gives an undefined value, which fails
    // isObject, so such an item gets no enclosure.
    const QJsonValue attachment = json.value("attachments"_L1)[0];
    if (attachment.isObject())
        item.enclosureUrl = JsonRead::text(attachment["url"_L1]);
    return item;
}

} // namespace

FeedResult JsonFeedReader::read(const QByteArray &document)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError)
        return FeedResult::failure(u"Invalid feed JSON: %1"_s.arg(error.errorString()));
    // A JSON Feed names its version as an address on the format's own site.
    const QString version = json.object().value("version"_L1).toString();
    // Any other version, or none, fails the whole document even when it is valid JSON.
    if (!version.startsWith("https://jsonfeed.org/version/"_L1))
        return FeedResult::failure(u"Not a JSON feed"_s);
    QList<FeedItem> items;
    // Entries that are not objects are skipped; a missing items member gives an empty JSON feed,
    // not a failure.
    for (const QJsonValue &entry : json.object().value("items"_L1).toArray()) {
        if (entry.isObject())
            items.append(readItem(entry.toObject()));
    }
    return FeedResult::feed(FeedResult::Kind::Json, std::move(items));
}

} // namespace platform
