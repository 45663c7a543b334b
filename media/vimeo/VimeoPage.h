#pragma once

#include "listkit/records/Video.h"

#include <QJsonValue>
#include <QList>
#include <memory>
#include <optional>

// One page of videos from the Vimeo API.
struct VimeoPage
{
    bool hasMore = false; // "paging.next" names a further page
    QList<std::shared_ptr<Video>> videos;

    // Every element of the answer's "data" array, in order; none when there is no such array.
    static std::optional<VimeoPage> fromAnswer(const QJsonValue &answer);

    // One element of "data". Of its pictures only the 200 wide one (the medium thumbnail) and the
    // 1920 wide one (the high thumbnail) count. Values that are not texts stay unset.
    static std::shared_ptr<Video> videoFromVimeoJson(const QJsonValue &entry);
};
