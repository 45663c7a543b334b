#pragma once

#include "listkit/records/Video.h"
#include "media/youtube/YoutubeRequestType.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Fetches one page of YouTube videos from the YouTube Data API. It keeps nothing between calls.
class YoutubeClient
{
public:
    // success, the token of the next page (none on the last page) and the page's videos.
    using Completion = std::function<void(bool success, const std::optional<QString> &nextPageToken,
                                          const QList<std::shared_ptr<Video>> &videos)>;

    // Completes once, on the main thread, in a later turn; dropped when context is gone. A failure
    // (no answer, a status outside 200-299, no JSON, no "items" list, an unknown type) is logged
    // and completes with false, no token and no videos. search is read only for `search`;
    // pageToken is ignored by `related`.
    static void requestVideos(const QString &identifier, const QString &apiKey, YoutubeRequestType type,
                              const std::optional<QString> &search, const std::optional<QString> &pageToken,
                              QObject *context, Completion completion);
};
