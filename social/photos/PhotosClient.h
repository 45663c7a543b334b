#pragma once

#include "social/photos/FlickrProvider.h"
#include "social/photos/PhotosCompletion.h"
#include "social/photos/TumblrProvider.h"
#include "social/photos/WordpressProvider.h"

#include <variant>

// Fetches one page of photos for a grid. A Tumblr or Flickr page is one GET whose answer counts
// whatever its status, as long as it has a body; the body is read on the background pool. A
// WordPress page goes through the site's posts.
class PhotosClient
{
public:
    using Provider = std::variant<TumblrProvider, FlickrProvider, WordpressProvider>;

    // Completes exactly once, on the main thread, in a later turn; dropped when context is gone.
    void requestPhotos(const Provider &provider, const QStringList &params, qint64 page, QObject *context,
                       PhotosCompletion completion) const;
};
