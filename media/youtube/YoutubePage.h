#pragma once

#include "listkit/records/Video.h"

#include <QJsonValue>
#include <QList>
#include <memory>
#include <optional>

// One page of videos from the YouTube Data API (the playlist-item and search answers share it).
struct YoutubePage
{
    std::optional<QString> nextPageToken; // none on the last page
    QList<std::shared_ptr<Video>> videos;

    // The page an answer holds, in answer order: only items with a high thumbnail address and a
    // video id are listed (without an id nothing could play). None when the answer has no "items"
    // array. webRoot is the YouTube web site the videos' links go to.
    static std::optional<YoutubePage> fromAnswer(const QJsonValue &answer, const QString &webRoot);

    // One element of "items": a search result (the id under "id") or a playlist item (under
    // "snippet.resourceId"). Values that are not texts stay unset.
    static std::shared_ptr<Video> videoFromItem(const QJsonValue &item, const QString &webRoot);
};
