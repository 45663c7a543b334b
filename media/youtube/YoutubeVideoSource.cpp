/*
 * Adapts YoutubeClient to VideoSource, with pages named by tokens. request picks the request type,
 * refuses when the key, the type or the identifier is missing, and returns a fetch that turns the
 * client's answer into a Page.
 */
#include "media/youtube/YoutubeVideoSource.h"

#include "media/youtube/YoutubeClient.h"

YoutubeVideoSource::YoutubeVideoSource(std::optional<QString> identifier, std::optional<YoutubeRequestType> listed,
                                       std::optional<QString> apiKey)
    : m_identifier(std::move(identifier))
    , m_listed(listed)
    , m_apiKey(std::move(apiKey))
{
}

PagedListState::Cursor YoutubeVideoSource::cursor() const
{
    // The API names the next page with a token rather than a number, so paging follows
    // nextPageToken.
    return PagedListState::Cursor::Token;
}

std::variant<VideoSource::Fetch, VideoSource::Refusal> YoutubeVideoSource::request(const PageQuery &query) const
{
    // The key is checked first, so a tab that has neither a key nor an identifier reports
    // NoApiKey.
    if (!m_apiKey)
        return Refusal::NoApiKey;
    // A search looks through the whole channel, whatever the tab lists.
    const auto type = query.search ? std::optional(YoutubeRequestType::search) : m_listed;
    if (!type || !m_identifier)
        return Refusal::NoSource;
    // The LateVideo parameter is unused, because this source delivers every video within the page
    // itself.
    return [identifier = *m_identifier, apiKey = *m_apiKey, type = *type, query](QObject *context, PageDone done,
                                                                                 LateVideo) {
        YoutubeClient::requestVideos(
            identifier, apiKey, type, query.search, query.token, context,
            [done](bool success, const std::optional<QString> &nextPageToken,
                   const QList<std::shared_ptr<Video>> &videos) {
                if (success)
                    done(Page{.videos = videos, .entries = videos.size(), .nextPageToken = nextPageToken});
                else
                    done(std::nullopt);
            });
    };
}
