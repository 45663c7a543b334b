#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>

namespace platform {

class ImageView;

struct ImageLoadOptions
{
    QImage placeholder;     // shown at once, until the image arrives
    double fadeSeconds = 0; // fades the loaded image in
};

// Loads remote images on a network access of their own (NetworkAccess: its schemes, redirects and
// limits), bytes decoded off the main thread, decoded images kept in memory and answers on disk
// (reused even when stale, as an image at an address does not change). Completions run once on the
// main thread, in a later turn, and are dropped when their context is gone.
class ImageLoader
{
public:
    using Completion = std::function<void(const QImage &image)>;

    // Sets the image at url into view, replacing and cancelling the view's earlier load. The view
    // shows the placeholder (none clears it) until the image arrives; an image in the memory cache
    // shows at once. An empty or unfetchable url leaves the placeholder.
    static void setImage(ImageView *view, const QUrl &url, const ImageLoadOptions &options = {});
    // Drops the view's pending load, if any; what it shows stays.
    static void cancel(ImageView *view);

    // The image at url; a null image when it cannot be fetched or decoded.
    static void load(const QUrl &url, QObject *context, Completion completion);

    // Whether no load waits for a transfer or a decoding.
    static bool isIdle();

    // The memory cache, in bytes of decoded pixels.
    static void setMemoryCacheCapacity(qint64 bytes);
    static void clearMemoryCache();
};

} // namespace platform
