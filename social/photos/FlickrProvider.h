#pragma once

#include "social/photos/PhotosProvider.h"

// The photos of a Flickr gallery or photo set. Arguments: 0 the gallery's or set's id, 1 exactly
// "gallery" for a gallery, anything else for a photo set.
class FlickrProvider final : public PhotosProvider
{
public:
    std::optional<QUrl> requestUrl(const QStringList &params, qint64 page) const override;
    // Reads the answer with or without the service's "jsonFlickrApi(...)" wrapper; an error
    // document gives no photos.
    QList<Photo> parseRequest(const QStringList &params, const QString &body) const override;
};
