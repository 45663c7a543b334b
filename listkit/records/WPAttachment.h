#pragma once

#include "listkit/records/WPAbstract.h"

#include <QString>
#include <optional>

// One media item of a WordPress post (image, audio or video), or a post's featured image.
class WPAttachment : public WPAbstract
{
public:
    // Addresses of the resized images.
    struct Sizes
    {
        std::optional<QString> thumbnail;
        std::optional<QString> medium;
        std::optional<QString> large;
    };

    struct AudioMeta
    {
        std::optional<QString> artist;
        std::optional<QString> album;
        std::optional<qint64> length; // milliseconds
    };

    std::optional<qint64> id;
    std::optional<QString> url;
    std::optional<QString> mime;
    std::optional<QString> description;  // rendered HTML
    std::optional<AudioMeta> audio_meta; // audio items only
    Sizes sizes;
};
