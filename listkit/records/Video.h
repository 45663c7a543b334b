#pragma once

#include "listkit/records/Thumbnails.h"

#include <QString>
#include <QStringList>
#include <optional>

// One video of any video source. Videos are shared (std::shared_ptr) between lists, cells and the
// video screens.
class Video
{
public:
    std::optional<QString> vimeoId;
    std::optional<QString> youtubeId;
    std::optional<QString> directUrl; // a playable media file, for WordPress attachments
    std::optional<QString> link;      // the video's public page
    std::optional<QString> duration;
    std::optional<QString> description; // HTML for WordPress videos
    std::optional<QString> channelID;
    std::optional<QString> categoryID;
    std::optional<QString> authorTitle;
    std::optional<QStringList> tags;
    std::optional<QString> publishedAt; // display text, made by dateText
    Thumbnails thumbnails;
    std::optional<QString> title;
};
