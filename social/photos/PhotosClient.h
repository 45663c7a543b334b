#pragma once

#include "social/photos/PhotosProvider.h"

#include <memory>

// Runs one page request of the photo grid through its provider's fetch.
class PhotosClient
{
public:
    using Provider = std::shared_ptr<const PhotosProvider>;

    // Completes exactly once, on the main thread, in a later turn; dropped when context is gone.
    void requestPhotos(const Provider &provider, const QStringList &params, qint64 page, QObject *context,
                       PhotosCompletion completion) const;
};
