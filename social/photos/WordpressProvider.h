#pragma once

#include "listkit/records/WPAbstract.h"
#include "social/photos/PhotosProvider.h"

// The featured images of a WordPress site's posts, fetched through the app's WordPress client.
// Arguments: 0 the site (a REST API address or a hosted site name), 1 an optional category.
class WordpressProvider final : public PhotosProvider
{
public:
    // None and no photos: the pages come through the WordPress client.
    std::optional<QUrl> requestUrl(const QStringList &params, qint64 page) const override;
    QList<Photo> parseRequest(const QStringList &params, const QString &body) const override;
    // The site's posts of that page through the WordPress client; no site fails the page.
    void fetch(const QStringList &params, qint64 page, QObject *context, PhotosCompletion completion) const override;

    // One photo per post, in order: the featured image, and as thumbnail its thumbnail size, else
    // the post's smaller picture, else the image itself.
    static QList<Photo> photosFromPosts(const WPRecordList &posts);
};
