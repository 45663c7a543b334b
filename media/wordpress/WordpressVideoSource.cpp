/*
 * Turns pages of WordPress posts into pages of videos. request checks for a site, builds the
 * request parameters from the query and returns a fetch that asks WordpressClient for posts.
 * pageOfPosts maps each post to its video through videoOfPost. A post whose attachments are still
 * incomplete counts as a late video and gets a completedAction that passes its video to the late
 * callback, provided both the context object and the post still exist.
 */
#include "media/wordpress/WordpressVideoSource.h"

#include "articles/wordpress/WordpressClient.h"
#include "listkit/text/QueryValue.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Treats an empty text like no text, so callers test one condition: an empty string gives nullopt
// and a non-empty one is returned as it is.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

WordpressVideoSource::WordpressVideoSource(std::optional<QString> site, std::optional<QString> category)
    : m_site(std::move(site))
    , m_category(std::move(category))
{
}

std::variant<VideoSource::Fetch, VideoSource::Refusal> WordpressVideoSource::request(const PageQuery &query) const
{
    // With no site there is nothing to ask, so the query is refused before any fetch is built; a
    // missing category just lists all posts.
    if (!m_site)
        return Refusal::NoSource;
    RequestParams params;
    params.page = query.page;
    params.category = m_category;
    // Escaped as a query value, so that "&", "=", "+" and "#" search for themselves.
    if (query.search)
        params.searchQuery = encodedQueryValue(*query.search);
    // The fetch captures copies of the site and the parameters, so it does not depend on this
    // source once built, and it makes a new WordpressClient on each call.
    return [site = *m_site, params](QObject *context, PageDone done, LateVideo late) {
        WordpressClient().getContent(site, params, RecordType::Post, context,
                                     [context, done, late](bool success, const std::optional<WPRecordList> &posts) {
                                         // A failed request and a success without a list both
                                         // complete with no page, so callers handle a single
                                         // failure path.
                                         if (success && posts)
                                             done(pageOfPosts(*posts, context, late));
                                         else
                                             done(std::nullopt);
                                     });
    };
}

VideoSource::Page WordpressVideoSource::pageOfPosts(const WPRecordList &posts, QObject *context, const LateVideo &late)
{
    Page page;
    // Counts every record, including non-posts, posts without a video and late ones: 10 records
    // with 3 videos and 2 late posts still give 10 entries.
    page.entries = posts.size();
    for (const auto &record : posts) {
        const auto post = std::dynamic_pointer_cast<WPPost>(record);
        if (!post)
            continue;
        if (!post->attachmentsIncomplete) {
            if (auto video = videoOfPost(*post))
                page.videos.append(std::move(video));
            continue;
        }
        // The late callback may later receive null, because the arrived attachments may hold no
        // playable video.
        ++page.lateVideos;
        // The post holds this action: it keeps only a weak reference back.
        post->completedAction = [context = QPointer(context), weakPost = std::weak_ptr(post), late](const QString &) {
            // lock fails once the post is destroyed, and the QPointer is null once context is
            // deleted; either case drops the late video.
            const auto arrived = weakPost.lock();
            if (context && arrived)
                late(videoOfPost(*arrived));
        };
    }
    return page;
}

std::shared_ptr<Video> WordpressVideoSource::videoOfPost(const WPPost &post)
{
    for (const WPAttachment &attachment : post.attachments) {
        // An attachment qualifies only if its MIME type contains "video/" and its address is
        // non-empty; the first match is returned, so any later video attachments are ignored.
        if (!attachment.mime || !attachment.mime->contains("video/"_L1) || !nonEmpty(attachment.url))
            continue;
        auto video = std::make_shared<Video>();
        video->title = post.title;
        video->authorTitle = post.author.name;
        video->description = post.content;
        video->publishedAt = post.date;
        video->link = post.link;
        // Empty thumbnail addresses are stored as absent rather than as empty strings.
        video->thumbnails.high.url = nonEmpty(post.featured_media.url);
        video->thumbnails.medium.url = nonEmpty(post.thumbnail.url);
        video->directUrl = attachment.url;
        return video;
    }
    return nullptr;
}
