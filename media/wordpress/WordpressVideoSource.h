#pragma once

#include "listkit/records/WPAbstract.h"
#include "listkit/records/WPPost.h"
#include "media/common/VideoSource.h"

// The videos attached to the posts of a WordPress site, one for each post that has one, and
// searches through the posts. A post whose attachments come in a request of their own gives its
// video late.
class WordpressVideoSource : public VideoSource
{
public:
    // site: as WordpressClient takes it; category: the category to list, none for all posts.
    WordpressVideoSource(std::optional<QString> site, std::optional<QString> category);

    std::variant<Fetch, Refusal> request(const PageQuery &query) const override;

    // The video of a post: its first video attachment that has an address (one without could not
    // be played); null when it has none.
    static std::shared_ptr<Video> videoOfPost(const WPPost &post);

private:
    // The page of a list of posts; the posts still waiting for their attachments hand their video
    // to late when those come, unless context is gone.
    static Page pageOfPosts(const WPRecordList &posts, QObject *context, const LateVideo &late);

    std::optional<QString> m_site;
    std::optional<QString> m_category;
};
