#pragma once

#include "media/vimeo/VimeoThumbnailQuality.h"
#include "media/vimeo/VimeoVideoQuality.h"

#include <QHash>
#include <QString>
#include <QUrl>

// What a Vimeo player configuration tells of one video: its title, its thumbnails by size and its
// progressive (single-file MP4) addresses by quality.
struct VimeoVideo
{
    QString title;
    QHash<VimeoThumbnailQuality, QUrl> thumbnailURL;
    QHash<VimeoVideoQuality, QUrl> videoURL;
};
