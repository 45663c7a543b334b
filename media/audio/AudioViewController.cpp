#include "media/audio/AudioViewController.h"

#include "app/config/Config.h"
#include "listkit/alerts/ConnectionErrorAlert.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/text/QueryValue.h"
#include "media/audio/AudioPlayerState.h"
#include "media/audio/PlayerViewController.h"
#include "media/audio/SongFromPost.h"
#include "media/soundcloud/SoundCloudAPI.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"

using namespace Qt::StringLiterals;
using platform::CollectionView;
using platform::IndexPath;

namespace {

// A SoundCloud page shorter than this is the last one.
constexpr int fullPageMinimum = 10;
// WordPress pages in a row whose posts held no audio, after which the list stops asking on its own.
constexpr int silentPagesLimit = 3;

} // namespace

// The posts of one WordPress page still waiting for their attachments, and the tracks the page
// has added so far.
struct AudioViewController::PostPage
{
    int pending = 0;
    int added = 0;
};

AudioViewController::AudioViewController(QObject *parent)
    : GridListViewController(parent)
{
}

AudioViewController::~AudioViewController() = default;

bool AudioViewController::hasValidSource() const
{
    const QStringList arguments = params.value_or(QStringList());
    if (arguments.value(0).isEmpty())
        return false;
    return isWordpress || arguments.size() >= 2;
}

void AudioViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    collectionView()->registerCell(postType, [] { return new PostCellCompact; });
    collectionView()->registerCell(PostCellText::identifier, [] { return new PostCellText; });
    if (!hasValidSource()) {
        platform::log(u"Invalid audio source: %1 tab without %2"_s.arg(
            isWordpress ? u"wordpress_audio"_s : u"soundcloud"_s, isWordpress ? u"a site"_s : u"an id and a kind"_s));
        setFooterHidden(true);
        return;
    }
    // SoundCloud counts its pages by offset, WordPress by number.
    m_paging = PagedListState(isWordpress ? PagedListState::Cursor::Page : PagedListState::Cursor::Offset);
    if (isWordpress) {
        m_wordpressClient.emplace();
        // The bar's search: WordPress tabs only.
        setupSearch();
    }
    setupRefresh();
    loadData();
}

void AudioViewController::viewWillAppear(bool animated)
{
    GridListViewController::viewWillAppear(animated);
    // Back from the player nothing stays chosen: the play button opens what plays, unchanged.
    for (const IndexPath &selected : collectionView()->indexPathsForSelectedItems())
        collectionView()->deselectItem(selected);
    if (m_playButton || !AudioPlayerState::shared().isPlaying())
        return;
    m_playButton = new platform::BarButtonItem(platform::Resources::image(u"play"_s));
    connect(m_playButton, &platform::BarButtonItem::triggered, this, &AudioViewController::pauseButtonTapped);
    navigationItem()->setRightBarButtonItems(navigationItem()->rightBarButtonItems() << m_playButton);
}

void AudioViewController::loadData()
{
    if (!hasValidSource())
        return;
    const std::optional<int> generation = m_paging.beginRequest();
    if (!generation)
        return;
    if (isWordpress)
        loadWordpressPage(*generation);
    else
        loadSoundCloudPage(*generation);
}

QString AudioViewController::tracksAddress(const QStringList &arguments, qint64 offset, int limit)
{
    const QString path = arguments.value(1) == "user"_L1
                             ? u"/users/%1/tracks?offset=%2&limit=%3&format=json&linked_partitioning=1"_s
                             : u"/playlists/%1/tracks?offset=%2&limit=%3&format=json&linked_partitioning=1"_s;
    // The id is one path segment: "/", "?" or "&" in it cannot change what is asked for.
    return Config::soundCloudApiRoot() + path.arg(encodedQueryValue(arguments.value(0))).arg(offset).arg(limit);
}

void AudioViewController::loadSoundCloudPage(int generation)
{
    const QString address = tracksAddress(*params, m_paging.offset(), perPage);
    // Every page asks for a token of its own; without one the page still goes, and fails there.
    SoundCloudAPI::requestAccessToken(this, [this, generation, address](const QString &token, bool) {
        if (!m_paging.isCurrent(generation))
            return;
        SoundCloudAPI::shared().requestTracks(token, address, this,
                                              [this, generation](const auto &tracks, const auto &) {
                                                  if (m_paging.finishRequest(generation))
                                                      handleSoundCloudResults(tracks);
                                              });
    });
}

void AudioViewController::handleSoundCloudResults(const std::optional<QList<std::shared_ptr<SoundCloudSong>>> &tracks)
{
    if (refresher())
        refresher()->endRefreshing();
    if (!tracks) {
        // Shown after every failed page, even over a filled list; the next attempt asks again.
        showConnectionError();
        return;
    }
    m_items.append(*tracks);
    const bool lastPage = tracks->size() < fullPageMinimum;
    // The offset counts the page's places on the server, whatever it held; no places ends the list.
    m_paging.advance(lastPage ? 0 : perPage);
    if (lastPage)
        setFooterHidden(true);
    collectionView()->reloadData();
}

void AudioViewController::loadWordpressPage(int generation)
{
    RequestParams request;
    request.page = m_paging.page();
    request.category = params->value(1).isEmpty() ? std::nullopt : std::optional<QString>(params->value(1));
    // Escaped as a query value, so that "&", "=", "+" and "#" search for themselves.
    if (const std::optional<QString> text = query())
        request.searchQuery = encodedQueryValue(*text);
    m_wordpressClient->getContent(params->first(), request, RecordType::Post, this,
                                  [this, generation](bool success, const std::optional<WPRecordList> &records) {
                                      if (m_paging.finishRequest(generation))
                                          handleWordpressResults(success, records, generation);
                                  });
}

void AudioViewController::handleWordpressResults(bool success, const std::optional<WPRecordList> &records,
                                                 int generation)
{
    if (refresher())
        refresher()->endRefreshing();
    if (!success && m_items.isEmpty())
        showConnectionError();
    if (!success || !records)
        return;
    m_paging.advance(records->size());
    if (records->isEmpty())
        setFooterHidden(true);
    auto page = std::make_shared<PostPage>();
    for (const auto &record : *records) {
        const auto post = std::dynamic_pointer_cast<WPPost>(record);
        if (!post)
            continue;
        if (post->attachmentsIncomplete) {
            ++page->pending;
            // The post's track joins the list when its attachments arrive, unless the list has
            // started over by then. The post holds the action, so the action holds it weakly.
            QPointer<AudioViewController> self(this);
            post->completedAction = [self, generation, weakPost = std::weak_ptr<WPPost>(post), page](const QString &) {
                const std::shared_ptr<WPPost> settled = weakPost.lock();
                if (settled && self && self->m_paging.isCurrent(generation))
                    self->appendAudioOfPost(settled, page);
            };
        } else if (appendAudio(*post)) {
            ++page->added;
        }
    }
    collectionView()->reloadData();
    if (!records->isEmpty() && page->pending == 0)
        finishPostPage(*page);
}

void AudioViewController::appendAudioOfPost(const std::shared_ptr<WPPost> &post, const std::shared_ptr<PostPage> &page)
{
    --page->pending;
    if (appendAudio(*post)) {
        ++page->added;
        collectionView()->reloadData();
        collectionView()->layoutIfNeeded();
    }
    if (page->pending == 0)
        finishPostPage(*page);
}

bool AudioViewController::appendAudio(const WPPost &post)
{
    const std::shared_ptr<SoundCloudSong> song = songFromPost(post);
    if (song)
        m_items.append(song);
    return song != nullptr;
}

void AudioViewController::finishPostPage(const PostPage &page)
{
    if (page.added > 0) {
        m_silentPagesInARow = 0;
        return;
    }
    // No new cell would ask for the next page: ask now, a few pages at most.
    if (++m_silentPagesInARow <= silentPagesLimit)
        loadData();
}

void AudioViewController::showConnectionError()
{
    setFooterHidden(true);
    // One alert at a time: a second failure while it shows adds nothing.
    if (!presentedViewController())
        present(connectionErrorAlert(), true);
}

void AudioViewController::resetItems()
{
    m_items.clear();
    forgetSizes();
    m_paging.reset();
    m_silentPagesInARow = 0;
    setFooterHidden(false);
}

void AudioViewController::refreshCalled()
{
    resetItems();
    collectionView()->reloadData();
    loadData();
}

void AudioViewController::pauseButtonTapped()
{
    performSegue(u"playAudio"_s);
}

QString AudioViewController::cellIdentifier(const IndexPath &indexPath) const
{
    return m_items.at(indexPath.item)->artWorkURL ? postType : PostCellText::identifier;
}

void AudioViewController::configureCell(platform::CollectionViewCell *cell, const IndexPath &indexPath) const
{
    if (auto *postCell = qobject_cast<PostCell *>(cell))
        postCell->setAudio(m_items.at(indexPath.item));
}

int AudioViewController::numberOfItemsInSection(CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_items.size());
}

platform::CollectionViewCell *AudioViewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(cellIdentifier(indexPath), indexPath);
    configureCell(cell, indexPath);
    if (indexPath.item == m_items.size() - 1 && m_paging.canLoadMore())
        loadData();
    return cell;
}

std::optional<QSize> AudioViewController::sizeForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    return measuredSize(indexPath, cellIdentifier(indexPath),
                        [this](platform::CollectionViewCell *cell, const IndexPath &path) {
                            configureCell(cell, path);
                        });
}

void AudioViewController::didSelectItemAt(CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    performSegue(u"playAudio"_s);
}

void AudioViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    GridListViewController::prepareForSegue(segue, sender);
    auto *player = qobject_cast<PlayerViewController *>(segue.destination());
    const QList<IndexPath> selected = collectionView()->indexPathsForSelectedItems();
    // Without a chosen track (the play button) the player shows what it plays.
    if (segue.identifier() != "playAudio"_L1 || !player || selected.isEmpty()
        || selected.first().item >= m_items.size())
        return;
    AudioPlayerState &state = AudioPlayerState::shared();
    state.setTrackList(m_items);
    state.setCurrentTrackIndex(selected.first().item);
    player->indexChanged = true;
}
