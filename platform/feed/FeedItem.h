#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// One item of an RSS 2.0 feed, as the feed parser delivers it; Atom entries and JSON Feed items
// are mapped onto the same parts (see XmlFeedReader and JsonFeedReader), so that every kind lists
// and opens alike. Every part is optional because feeds in the wild leave out whatever they like;
// an absent part is std::nullopt (or an invalid date), never a made-up default. The title is plain
// text (what an RSS or Atom title escapes for HTML is decoded); the other texts are kept exactly as
// the feed wrote them.
struct FeedItem
{
    // One <media:content> element; its url attribute may be missing.
    struct MediaContent
    {
        std::optional<QString> url;

        friend bool operator==(const MediaContent &, const MediaContent &) = default;
    };

    std::optional<QString> title;
    std::optional<QString> link;
    std::optional<QString> description;        // HTML text
    QDateTime pubDate;                         // in the device's time zone; invalid when absent or unreadable
    std::optional<QString> contentEncoded;     // <content:encoded>, HTML text
    std::optional<QString> enclosureUrl;       // <enclosure url="...">, possibly empty text
    QList<MediaContent> mediaContents;         // every <media:content>, in feed order
    std::optional<QStringList> mediaBackLinks; // <media:backLinks>' <media:backLink> addresses; a JSON
                                               // Feed item's picture

    friend bool operator==(const FeedItem &, const FeedItem &) = default;
};

} // namespace platform
