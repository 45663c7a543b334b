#pragma once

#include "media/common/VideoSource.h"
#include "media/youtube/YoutubeRequestType.h"

// The videos of a YouTube channel, its live videos or a playlist, and searches through the
// channel. A page is named by the token the page before it gave.
class YoutubeVideoSource : public VideoSource
{
public:
    // identifier: the channel id (a playlist id for a playlist); listed: what the tab lists, none
    // for a name the app does not know; apiKey: the tab's key.
    YoutubeVideoSource(std::optional<QString> identifier, std::optional<YoutubeRequestType> listed,
                       std::optional<QString> apiKey);

    PagedListState::Cursor cursor() const override;
    std::variant<Fetch, Refusal> request(const PageQuery &query) const override;

private:
    std::optional<QString> m_identifier;
    std::optional<YoutubeRequestType> m_listed;
    std::optional<QString> m_apiKey;
};
