#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// One picture of a photo grid: the full-size address the gallery shows and the smaller one the
// grid cell shows.
struct Photo
{
    std::optional<QString> url_full;
    std::optional<QString> url_thumbnail;

    // The first picture of a Tumblr photo post: its original size, and the last 640-wide entry of
    // its other sizes as thumbnail (the original when there is none).
    static Photo initFromTumblr(const QJsonValue &post);
    // A Flickr photo: both addresses are its "url_c" (empty when it has none).
    static Photo initFromFlickr(const QJsonValue &photo);
};
