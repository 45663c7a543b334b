/*
 * Turns a thumbnail request into a VideoThumbnailJob that owns itself, or answers with a null
 * image for an address that may not be fetched.
 */
#include "platform/av/VideoThumbnailer.h"

#include "platform/av/VideoThumbnailJob.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkRules.h"

namespace platform {

void VideoThumbnailer::thumbnail(const QUrl &url, QObject *context, Completion completion)
{
    if (!NetworkRules::isFetchable(url)) {
        log(QStringLiteral("Cannot make a thumbnail of an address that is not http or https."));
        // Queued through runOnMain rather than called here, so the caller still gets its answer in
        // a later turn.
        runOnMain(context, [completion = std::move(completion)]() { completion({}); });
        return;
    }
    new VideoThumbnailJob(url, context, std::move(completion));
}

bool VideoThumbnailer::isIdle()
{
    return VideoThumbnailJob::unanswered() == 0;
}

} // namespace platform
