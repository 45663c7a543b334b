#pragma once

#include "listkit/WPAbstract.h"
#include "social/photos/PhotosCompletion.h"

#include <QStringList>

// The featured images of a WordPress site's posts, fetched through the app's WordPress client.
// Arguments: 0 the site (a REST API address or a hosted site name), 1 an optional category.
class WordpressProvider
{
public:
    void fetchPhotos(const QStringList &params, qint64 page, QObject *context, PhotosCompletion completion) const;

    // One photo per post, in order: the featured image, and as thumbnail its thumbnail size, else
    // the post's smaller picture, else the image itself.
    static QList<Photo> photosFromPosts(const WPRecordList &posts);
};
