/*
 * Lists videos in a grid from one of three sources (WordPress, Vimeo or YouTube), chosen by the
 * tab's flags. loadData asks the source for either a refusal or a fetch. PagedListState hands each
 * fetch a generation, so answers and late videos from an outdated request are dropped. A page may
 * promise late videos that arrive one by one. A shared PageSettling counts them down, and once a
 * page settles with nothing added, the next page is loaded automatically, within a limit. Refresh
 * resets all paging state, and showing the last cell asks for the next page.
 */
#include "media/video/VideoViewController.h"

#include "listkit/cells/PostCellImmersive.h"
#include "media/video/VideoDetailViewController.h"
#include "media/vimeo/VimeoVideoSource.h"
#include "media/wordpress/WordpressVideoSource.h"
#include "media/youtube/YoutubeVideoSource.h"
#include "platform/foundation/Log.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Snackbar.h"

using namespace Qt::StringLiterals;
using platform::CollectionView;
using platform::IndexPath;

namespace {

// The same identifier is used to start the segue and to recognise it in prepareForSegue.
const QString showVideoSegue = u"showVideo"_s;

// Pages in a row that may list nothing before the list waits for the user again.
constexpr int maxEmptyPagesInRow = 3;

} // namespace

VideoViewController::VideoViewController(QObject *parent)
    : GridListViewController(parent)
{
}

VideoViewController::~VideoViewController() = default;

void VideoViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    // The source must exist first, because paging starts from the source's own cursor.
    m_source = makeSource();
    m_paging = PagedListState(m_source->cursor());
    collectionView()->registerCell(postType, [] { return new PostCellImmersive; });
    // A playlist is listed as it is, without search.
    if (argument(1) != u"playlist"_s)
        setupSearch();
    setupRefresh();
    loadData();
}

std::unique_ptr<VideoSource> VideoViewController::makeSource() const
{
    const QString kind = argument(1).value_or(QString());
    if (isWordpress)
        return std::make_unique<WordpressVideoSource>(filledArgument(0), filledArgument(1));
    if (isVimeo)
        return std::make_unique<VimeoVideoSource>(filledArgument(0), platform::enumNamed<VimeoListKind>(kind));
    // YouTube is the fallback when neither isWordpress nor isVimeo is set. The third argument is
    // passed along for it.
    return std::make_unique<YoutubeVideoSource>(filledArgument(0), platform::enumNamed<YoutubeRequestType>(kind),
                                                filledArgument(2));
}

void VideoViewController::loadData()
{
    // The request is built from the current search text, page and token.
    const auto request = m_source->request({query(), m_paging.page(), m_paging.token()});
    if (const auto *refusal = std::get_if<VideoSource::Refusal>(&request)) {
        refuse(*refusal);
        return;
    }
    const std::optional<int> generation = m_paging.beginRequest();
    // Without a generation from the paging state, nothing is sent.
    if (!generation)
        return;
    setFooterHidden(false);
    // One PageSettling is shared by the page callback and every late-video callback of this
    // request.
    const auto settling = std::make_shared<PageSettling>();
    std::get<VideoSource::Fetch>(request)(
        this,
        [this, generation = *generation, settling](const std::optional<VideoSource::Page> &page) {
            // pageArrived runs only when finishRequest accepts this request's generation.
            if (m_paging.finishRequest(generation))
                pageArrived(page, settling);
        },
        // A late video joins only the list that asked for its page.
        [this, generation = *generation, settling](const std::shared_ptr<Video> &video) {
            if (m_paging.isCurrent(generation))
                lateVideoArrived(video, settling);
        });
}

void VideoViewController::refuse(VideoSource::Refusal refusal)
{
    switch (refusal) {
    case VideoSource::Refusal::NoApiKey:
        // NoApiKey leaves paging open, so a later load asks again. NoSource ends paging for good.
        platform::Snackbar::show(
            this, {u"No API key in config.json, please update your config.json file"_s, u"OK"_s, {}, 5000});
        break;
    case VideoSource::Refusal::NoSource:
        platform::log(u"Invalid video source: "_s + argument(1).value_or(QString()));
        m_paging.end();
        break;
    }
    if (refresher())
        refresher()->endRefreshing();
    setFooterHidden(true);
}

void VideoViewController::pageArrived(const std::optional<VideoSource::Page> &page,
                                      const std::shared_ptr<PageSettling> &settling)
{
    pageAnswered(page.has_value(), !m_items.isEmpty());
    if (!page)
        return;
    m_paging.advance(page->entries, page->nextPageToken);
    if (page->isLast)
        m_paging.end();
    m_items.append(page->videos);
    finishLoading();
    settling->addedVideo = !page->videos.isEmpty();
    settling->pending = page->lateVideos;
    // With no late videos promised, the page settles at once; otherwise the last late callback
    // settles it.
    if (settling->pending == 0)
        pageSettled(settling->addedVideo);
}

void VideoViewController::lateVideoArrived(const std::shared_ptr<Video> &video,
                                           const std::shared_ptr<PageSettling> &settling)
{
    // A null late video adds nothing but still counts down pending, so the page always settles.
    if (video) {
        m_items.append(video);
        settling->addedVideo = true;
        collectionView()->reloadData();
        collectionView()->layoutIfNeeded();
    }
    // For example, 2 late videos promised, one null and one real: the second arrival brings
    // pending to 0 and settles the page with addedVideo true.
    if (--settling->pending == 0)
        pageSettled(settling->addedVideo);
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
        // Any page that added videos resets the run of empty pages.
        m_emptyPagesInRow = 0;
        return;
    }
    if (!m_paging.canLoadMore())
        return;
    // Empty pages 1 to 3 each load the next page; a fourth empty page in a row makes the count 4,
    // which exceeds 3, so the footer hides and loading waits for the user.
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
    // Items, sizes, paging and the empty-page count are all cleared before the reload, so the grid
    // briefly shows nothing before page one.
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
    // Showing the last cell asks for the next page; with 20 items, item 19 triggers it.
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
    // value() returns a null pointer for an index past the list.
    destination->video = m_items.value(selected.first().item);
    destination->params = params;
}
