#pragma once

#include "social/photos/PhotosProvider.h"

// The photo posts of a Tumblr blog. Argument 0: the blog's name on the service's blog domain.
class TumblrProvider final : public PhotosProvider
{
public:
    std::optional<QUrl> requestUrl(const QStringList &params, qint64 page) const override;
    // Photo posts only: an error document or text posts give no photos.
    QList<Photo> parseRequest(const QStringList &params, const QString &body) const override;
};
