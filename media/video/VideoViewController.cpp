#include "media/video/VideoViewController.h"

#include "listkit/PostCellImmersive.h"
#include "listkit/QueryValue.h"
#include "media/video/VideoDetailViewController.h"
#include "media/vimeo/VimeoClient.h"
#include "media/youtube/YoutubeClient.h"
#include "platform/foundation/Log.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Snackbar.h"

#include <QPointer>

using namespace Qt::StringLiterals;
using platform::CollectionView;
using platform::IndexPath;

namespace {

const QString showVideoSegue = u"showVideo"_s;

// Pages in a row that may list nothing before the list waits for the user again.
constexpr int maxEmptyPagesInRow = 3;

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

VideoViewController::VideoViewController(QObject *parent)
    : GridListViewController(parent)
{
}

VideoViewController::~VideoViewController() = default;

void VideoViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    // YouTube names its next page by a token; Vimeo and WordPress count pages from 1.
    m_paging = PagedListState(isWordpress || isVimeo ? PagedListState::Cursor::Page : PagedListState::Cursor::Token);
    collectionView()->registerCell(postType, [] { return new PostCellImmersive; });
    if (isWordpress)
        m_wordpressClient.emplace();
    // A playlist is listed as it is, without search.
    if (argument(1) != u"playlist"_s)
        setupSearch();
    setupRefresh();
    loadData();
}

void VideoViewController::loadData()
{
    const std::optional<Request> request = isWordpress ? wordpressRequest()
                                           : isVimeo   ? vimeoRequest()
                                                       : youtubeRequest();
    const std::optional<int> generation = request ? m_paging.beginRequest() : std::nullopt;
    if (!generation)
        return;
    setFooterHidden(false);
    (*request)(*generation);
}

template <typename... Answer>
std::function<void(Answer...)> VideoViewController::answerTo(int generation,
                                                             void (VideoViewController::*handle)(Answer...))
{
    return [this, generation, handle](Answer... answer) {
        if (m_paging.finishRequest(generation))
            (this->*handle)(answer...);
    };
}

std::optional<VideoViewController::Request> VideoViewController::youtubeRequest()
{
    const std::optional<QString> apiKey = filledArgument(2);
    if (!apiKey) {
        platform::Snackbar::show(this, {u"No API key in config.json, please update your config.json file"_s, u"OK"_s,
                                        {}, 5000});
        stopLoading();
        return std::nullopt;
    }
    // A search looks through the whole channel, whatever the tab lists.
    const auto listed = platform::enumNamed<YoutubeRequestType>(argument(1).value_or(QString()));
    const auto type = query() ? std::optional(YoutubeRequestType::search) : listed;
    const std::optional<QString> source = filledArgument(0);
    if (!type || !source) {
        rejectSource();
        return std::nullopt;
    }
    return [this, source = *source, apiKey = *apiKey, type = *type](int generation) {
        YoutubeClient::requestVideos(source, apiKey, type, query(), m_paging.token(), this,
                                     answerTo(generation, &VideoViewController::handleYoutubeResults));
    };
}

std::optional<VideoViewController::Request> VideoViewController::vimeoRequest()
{
    const auto kind = platform::enumNamed<VimeoListKind>(argument(1).value_or(QString()));
    const std::optional<QString> source = filledArgument(0);
    if (!kind || !source) {
        rejectSource();
        return std::nullopt;
    }
    return [this, source = *source, kind = *kind](int generation) {
        VimeoClient::requestVideos(source, kind, query(), int(m_paging.page()), this,
                                   answerTo(generation, &VideoViewController::handleVimeoResults));
    };
}

std::optional<VideoViewController::Request> VideoViewController::wordpressRequest()
{
    const std::optional<QString> site = filledArgument(0);
    if (!site) {
        rejectSource();
        return std::nullopt;
    }
    return [this, site = *site](int generation) {
        RequestParams request;
        request.page = m_paging.page();
        request.category = filledArgument(1);
        // Escaped as a query value, so that "&", "=", "+" and "#" search for themselves.
        if (query())
            request.searchQuery = encodedQueryValue(*query());
        m_wordpressClient->getContent(site, request, RecordType::Post, this,
                                      answerTo(generation, &VideoViewController::handleWordpressResults));
    };
}

void VideoViewController::rejectSource()
{
    platform::log(u"Invalid video source: "_s + argument(1).value_or(QString()));
    m_paging.end();
    stopLoading();
}

void VideoViewController::stopLoading()
{
    if (refresher())
        refresher()->endRefreshing();
    setFooterHidden(true);
}

void VideoViewController::handleYoutubeResults(bool success, const std::optional<QString> &token,
                                               const QList<std::shared_ptr<Video>> &videos)
{
    pageAnswered(success, !m_items.isEmpty());
    if (!success)
        return;
    m_paging.advance(videos.size(), token);
    appendVideos(videos);
}

void VideoViewController::handleVimeoResults(bool success, bool hasMore, const QList<std::shared_ptr<Video>> &videos)
{
    pageAnswered(success, !m_items.isEmpty());
    if (!success)
        return;
    m_paging.advance(videos.size());
    if (!hasMore)
        m_paging.end();
    appendVideos(videos);
}

void VideoViewController::appendVideos(const QList<std::shared_ptr<Video>> &videos)
{
    m_items.append(videos);
    finishLoading();
    pageSettled(!videos.isEmpty());
}

void VideoViewController::handleWordpressResults(bool success, const std::optional<WPRecordList> &posts)
{
    pageAnswered(success, !m_items.isEmpty());
    if (!success || !posts)
        return;
    m_paging.advance(posts->size());
    auto page = std::make_shared<PostsPage>();
    for (const auto &record : *posts) {
        const auto post = std::dynamic_pointer_cast<WPPost>(record);
        if (!post)
            continue;
        if (!post->attachmentsIncomplete) {
            page->addedVideo |= appendVideoOfPost(*post);
            continue;
        }
        // Its video joins the end of the grid when its attachments come, unless the list has
        // started over by then.
        ++page->pending;
        post->completedAction = [screen = QPointer(this), generation = m_paging.generation(),
                                 weakPost = std::weak_ptr(post), page](const QString &) {
            const auto arrived = weakPost.lock();
            if (screen && arrived && screen->m_paging.isCurrent(generation))
                screen->attachmentsArrived(*arrived, page);
        };
    }
    finishLoading();
    if (page->pending == 0)
        pageSettled(page->addedVideo);
}

void VideoViewController::attachmentsArrived(const WPPost &post, const std::shared_ptr<PostsPage> &page)
{
    if (appendVideoOfPost(post)) {
        page->addedVideo = true;
        collectionView()->reloadData();
        collectionView()->layoutIfNeeded();
    }
    if (--page->pending == 0)
        pageSettled(page->addedVideo);
}

bool VideoViewController::appendVideoOfPost(const WPPost &post)
{
    for (const WPAttachment &attachment : post.attachments) {
        // A video without an address could not be played.
        if (attachment.mime && attachment.mime->contains("video/"_L1) && nonEmpty(attachment.url)) {
            m_items.append(videoFromPost(post, attachment));
            return true;
        }
    }
    return false;
}

std::shared_ptr<Video> VideoViewController::videoFromPost(const WPPost &post, const WPAttachment &attachment)
{
    auto video = std::make_shared<Video>();
    video->title = post.title;
    video->authorTitle = post.author.name;
    video->description = post.content;
    video->publishedAt = post.date;
    video->link = post.link;
    video->thumbnails.high.url = nonEmpty(post.featured_media.url);
    video->thumbnails.medium.url = nonEmpty(post.thumbnail.url);
    video->directUrl = attachment.url;
    return video;
}

void VideoViewController::finishLoading()
{
    if (!m_paging.canLoadMore())
        setFooterHidden(true);
    collectionView()->reloadData();
}

void VideoViewController::pageSettled(bool addedVideos)
{
    if (addedVideos) {
        m_emptyPagesInRow = 0;
        return;
    }
    if (!m_paging.canLoadMore())
        return;
    if (++m_emptyPagesInRow > maxEmptyPagesInRow) {
        setFooterHidden(true);
        return;
    }
    loadData();
}

void VideoViewController::resetItems()
{
    m_items.clear();
    forgetSizes();
    m_paging.reset();
    m_emptyPagesInRow = 0;
    setFooterHidden(false);
}

void VideoViewController::refreshCalled()
{
    resetItems();
    collectionView()->reloadData();
    loadData();
}

int VideoViewController::numberOfItemsInSection(CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_items.size());
}

platform::CollectionViewCell *VideoViewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    // Every cell is immersive; the first one only spans the grid.
    platform::CollectionViewCell *cell =
        view->dequeueReusableCell(indexPath.item == 0 ? PostCellImmersive::identifier : postType, indexPath);
    if (auto *postCell = qobject_cast<PostCell *>(cell))
        postCell->setVideo(m_items.at(indexPath.item));
    if (indexPath.item == m_items.size() - 1 && m_paging.canLoadMore())
        loadData();
    return cell;
}

std::optional<QSize> VideoViewController::sizeForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    return metrics.widescreenSize(view, indexPath.item);
}

void VideoViewController::didSelectItemAt(CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    performSegue(showVideoSegue);
}

void VideoViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    GridListViewController::prepareForSegue(segue, sender);
    auto *destination = qobject_cast<VideoDetailViewController *>(segue.destination());
    const QList<IndexPath> selected = collectionView()->indexPathsForSelectedItems();
    if (segue.identifier() != showVideoSegue || !destination || selected.isEmpty())
        return;
    destination->video = m_items.value(selected.first().item);
    destination->params = params;
}
