#pragma once

#include "platform/feed/FeedItem.h"

#include <QString>
#include <optional>

// The image address of a feed item: its first media back link, else the first image address
// (jpg, jpeg, png or tiff, lower case) in its description.
std::optional<QString> feedItemImageUrl(const platform::FeedItem &item);
