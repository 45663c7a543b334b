#pragma once

#include "platform/feed/FeedItem.h"

#include <QString>
#include <QUrl>
#include <optional>

// What the item detail screen derives from an RSS item, kept apart from the screen's widgets.

// The article HTML: the encoded content, else the description, with its first <img> tag removed
// (the header already shows that image). Absent when the item has neither.
std::optional<QString> feedItemBodyHtml(const platform::FeedItem &item);

// Whether the item carries media worth a play button: a media content element, or a non-empty
// enclosure address.
bool feedItemHasMedia(const platform::FeedItem &item);

// What play opens: the first media content's address, else the enclosure's. Only http and https
// addresses count; anything else is ignored.
std::optional<QUrl> feedItemMediaUrl(const platform::FeedItem &item);

// The item's link when it is an http or https address.
std::optional<QUrl> feedItemLinkUrl(const platform::FeedItem &item);
