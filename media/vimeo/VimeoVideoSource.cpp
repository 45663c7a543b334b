/*
 * Adapts VimeoClient to VideoSource. request checks that the tab named both an id and a kind, then
 * returns a fetch that asks VimeoClient for the query's page and search text.
 */
#include "media/vimeo/VimeoVideoSource.h"

#include "media/vimeo/VimeoClient.h"

VimeoVideoSource::VimeoVideoSource(std::optional<QString> identifier, std::optional<VimeoListKind> kind)
    : m_identifier(std::move(identifier))
    , m_kind(kind)
{
}

std::variant<VideoSource::Fetch, VideoSource::Refusal> VimeoVideoSource::request(const PageQuery &query) const
{
    // If either is missing, nothing is requested.
    if (!m_kind || !m_identifier)
        return Refusal::NoSource;
    // The fetch holds copies of identifier, kind and query, so it does not depend on the source
    // staying alive.
    return [identifier = *m_identifier, kind = *m_kind, query](QObject *context, PageDone done, LateVideo) {
        VimeoClient::requestVideos(
            identifier, kind, query.search, int(query.page), context,
            [done](bool success, bool hasMore, const QList<std::shared_ptr<Video>> &videos) {
                // Each video is one entry, and no page token is used. With 20 videos and no next
                // page, entries is 20 and isLast is true; a failure reports no page.
                if (success)
                    done(Page{
                        .videos = videos, .entries = videos.size(), .nextPageToken = std::nullopt, .isLast = !hasMore});
                else
                    done(std::nullopt);
            });
    };
}
