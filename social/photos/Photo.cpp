/*
 * Reads a Photo from a Tumblr post or a Flickr photo, using empty strings where an address is
 * missing.
 */
#include "social/photos/Photo.h"

#include "platform/json/JsonRead.h"

using namespace Qt::StringLiterals;

namespace {

// A JSON number 640 (a text "640" is no width).
constexpr double thumbnailWidth = 640;

} // namespace

Photo Photo::initFromTumblr(const QJsonValue &post)
{
    // For a post without photos, value(0) gives a null value, so url_full becomes empty.
    const QJsonValue first = JsonRead::listForm(post["photos"_L1]).value(0);
    Photo photo;
    photo.url_full = JsonRead::text(first["original_size"_L1]["url"_L1]).value_or(QString());
    for (const QJsonValue &size : JsonRead::listForm(first["alt_sizes"_L1])) {
        if (size["width"_L1].toDouble() == thumbnailWidth)
            photo.url_thumbnail = JsonRead::text(size["url"_L1]).value_or(QString());
    }
    // A 640 match without a url leaves an empty thumbnail that is kept.
    if (!photo.url_thumbnail)
        photo.url_thumbnail = photo.url_full;
    return photo;
}

Photo Photo::initFromFlickr(const QJsonValue &photo)
{
    const QString address = JsonRead::text(photo["url_c"_L1]).value_or(QString());
    return Photo{address, address};
}
