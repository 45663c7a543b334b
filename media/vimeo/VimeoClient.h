#pragma once

#include "listkit/records/Video.h"
#include "media/vimeo/VimeoListKind.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Fetches one page of the videos of a Vimeo album or user. It keeps nothing between calls.
class VimeoClient
{
public:
    // success, whether a further page exists, and the page's videos.
    using Completion = std::function<void(bool success, bool hasMore, const QList<std::shared_ptr<Video>> &videos)>;

    // page counts from 1. Completes once, on the main thread, in a later turn; dropped when
    // context is gone. A failure (no answer, a status outside 200-299, no JSON, no "data" list, an
    // unknown kind) is logged and completes with false, no further page and no videos.
    static void requestVideos(const QString &identifier, VimeoListKind kind, const std::optional<QString> &query,
                              int page, QObject *context, Completion completion);
};
