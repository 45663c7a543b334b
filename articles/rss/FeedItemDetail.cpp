/*
 * Derives the article HTML, the media address and the link from a feed item. Each address is
 * trimmed and kept only when UrlPolicy accepts it as a web URL.
 */
#include "articles/rss/FeedItemDetail.h"

#include "platform/foundation/UrlPolicy.h"

#include <QRegularExpression>

namespace {

std::optional<QUrl> webUrl(const std::optional<QString> &address)
{
    if (!address)
        return std::nullopt;
    // Surrounding whitespace is dropped first, so an address padded with spaces or line breaks
    // still parses.
    const QUrl url(address->trimmed());
    if (!platform::UrlPolicy::isWebUrl(url))
        return std::nullopt;
    return url;
}

} // namespace

std::optional<QString> feedItemBodyHtml(const platform::FeedItem &item)
{
    // Encoded content wins whenever it is present, even when it is empty and a description exists.
    std::optional<QString> body = item.contentEncoded ? item.contentEncoded : item.description;
    if (!body)
        return std::nullopt;
    static const QRegularExpression firstImage(QStringLiteral("<img ([^>]+)>"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = firstImage.match(*body);
    // Only the first match is removed; any later images stay in the article.
    if (match.hasMatch())
        body->remove(match.capturedStart(), match.capturedLength());
    return body;
}

bool feedItemHasMedia(const platform::FeedItem &item)
{
    // The addresses are not checked here, so feedItemMediaUrl may still find none usable.
    return !item.mediaContents.isEmpty() || (item.enclosureUrl && !item.enclosureUrl->isEmpty());
}

std::optional<QUrl> feedItemMediaUrl(const platform::FeedItem &item)
{
    if (!item.mediaContents.isEmpty()) {
        // If the first media content's address is rejected, the enclosure is tried; later media
        // contents are never tried.
        if (std::optional<QUrl> media = webUrl(item.mediaContents.first().url))
            return media;
    }
    return webUrl(item.enclosureUrl);
}

std::optional<QUrl> feedItemLinkUrl(const platform::FeedItem &item)
{
    return webUrl(item.link);
}
