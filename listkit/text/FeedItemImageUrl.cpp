/*
 * A feed item's image is its first media back link, or else the first http address ending in jpg,
 * jpeg, png or tiff found in its description.
 */
#include "listkit/text/FeedItemImageUrl.h"

#include "listkit/text/RegexMatches.h"

std::optional<QString> feedItemImageUrl(const platform::FeedItem &item)
{
    if (item.mediaBackLinks && !item.mediaBackLinks->isEmpty())
        return item.mediaBackLinks->first();
    const QStringList matches = regexMatches(QStringLiteral(R"((http[^\s]+(jpg|jpeg|png|tiff)\b))"), item.description);
    if (matches.isEmpty())
        return std::nullopt;
    return matches.first();
}
