/*
 * Hands the address, parsed as a URL in strict mode, to the platform video thumbnailer along with
 * the receiver and completion.
 */
#include "listkit/cells/ThumbnailForVideoUrl.h"

#include "platform/av/VideoThumbnailer.h"

#include <QUrl>

void thumbnailForVideoUrl(const QString &address, QObject *receiver,
                          std::function<void(const QImage &image)> completion)
{
    platform::VideoThumbnailer::thumbnail(QUrl(address, QUrl::StrictMode), receiver, std::move(completion));
}
