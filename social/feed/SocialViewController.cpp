/*
 * Runs a feed grid for one social network. loadData builds a provider from the provider number,
 * checks the arguments, and asks SocialClient for the page and token that m_paging holds. The
 * completion reaches handleResults only when m_paging accepts the request's generation;
 * handleResults then appends the posts, advances the paging and reloads the grid. Shown cells and
 * the measuring prototype are filled by the same configureCell, so the measured heights match the
 * shown ones. A pull clears the items, the cached sizes and the paging before page one is asked
 * for again, and choosing a post plays its video or else shows its pictures.
 */
#include "social/feed/SocialViewController.h"

#include "app/config/Config.h"
#include "listkit/alerts/OutdatedApiAlert.h"
#include "platform/av/MediaPlayer.h"
#include "platform/av/MediaPlayerViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Snackbar.h"
#include "social/facebook/FacebookProvider.h"
#include "social/feed/SocialCell.h"
#include "social/feed/WebAddress.h"
#include "social/instagram/InstagramProvider.h"
#include "social/pinterest/PinterestProvider.h"
#include "social/twitter/TwitterProvider.h"

#include <QPointer>

using namespace Qt::StringLiterals;
using platform::IndexPath;

namespace {

// Values of the public provider field; 0 or any other number names no provider.
enum ProviderNumber { facebook = 1, instagram = 2, pinterest = 3, twitter = 4 };

// How long the missing-key snackbar stays up, in milliseconds.
constexpr int missingKeyMessageMs = 5000;

// A new provider object for every request, as each reads the settings of the moment.
std::shared_ptr<const SocialProvider> makeProvider(int number)
{
    // Any unknown number, including the 0 that loadData passes for an unset provider, gives null,
    // which loadData treats as an invalid configuration.
    switch (number) {
    case facebook:
        return std::make_shared<FacebookProvider>();
    case instagram:
        return std::make_shared<InstagramProvider>();
    case pinterest:
        return std::make_shared<PinterestProvider>();
    case twitter:
        return std::make_shared<TwitterProvider>();
    default:
        return nullptr;
    }
}

} // namespace

SocialViewController::SocialViewController(QObject *parent)
    : GridListViewController(parent)
{
}

bool SocialViewController::needsKeyArgument() const
{
    // Only these two networks read argument 1 as their access key; Pinterest takes its token from
    // Config, and Twitter sends no key.
    return provider == facebook || provider == instagram;
}

void SocialViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    collectionView()->registerCell(SocialCell::identifier, [] { return new SocialCell; });
    // Posts of a row differ in height; their cards start on one line.
    collectionView()->collectionViewLayout().setLineAlignment(platform::CollectionViewFlowLayout::LineAlignment::Start);
    // The measuring prototype never fetches pictures, since its height follows only from the width
    // and the post.
    sizingHelper().registerPrototype(SocialCell::identifier, [] {
        auto *prototype = new SocialCell;
        prototype->loadsPictures = false;
        return prototype;
    });
    // After the outdated-API alert nothing loads: the footer is hidden, and neither
    // pull-to-refresh nor the first request is set up.
    if (presentOutdatedApiAlertIfNeeded(this, argument(0))) {
        setFooterHidden(true);
        return;
    }
    setupRefresh();
    loadData();
}

void SocialViewController::viewWillTransitionToSize(const QSize &size)
{
    GridListViewController::viewWillTransitionToSize(size);
    // Shown cells hold the width they were filled for: fill them again at the new one.
    collectionView()->reloadData();
}

void SocialViewController::loadData()
{
    // The client is made on the first request and kept for every later page.
    if (!m_client)
        m_client.emplace();
    const auto providerObject = makeProvider(provider.value_or(0));
    const std::optional<QString> identifier = argument(0);
    // This check runs only when the identifier and the provider are valid. For example, provider 2
    // with an empty argument 1 shows the snackbar and starts no request at all.
    if (identifier && providerObject && needsKeyArgument() && !filledArgument(1)) {
        platform::Snackbar::show(this, {u"No API key in config.json!"_s, u"OK"_s, {}, missingKeyMessageMs});
        // Nothing is coming: neither the pull nor the footer may keep spinning.
        if (refresher())
            refresher()->endRefreshing();
        setFooterHidden(true);
        return;
    }
    // Without a generation m_paging begins no request, so nothing is fetched.
    const std::optional<int> generation = m_paging.beginRequest();
    if (!generation)
        return;
    // The completion carries its generation, so finishRequest can decide whether this answer still
    // counts before handleResults sees it.
    SocialCompletion completion = [this, generation = *generation](bool success,
                                                                   const std::optional<SocialItems> &items,
                                                                   const std::optional<QString> &nextPageToken) {
        if (m_paging.finishRequest(generation))
            handleResults(success, items, nextPageToken);
    };
    // The request begun above is handed to failPageLater together with its completion, not simply
    // dropped.
    if (!identifier || !providerObject) {
        platform::log(u"Invalid configuration"_s);
        failPageLater(this, completion);
        return;
    }

    SocialRequestParams request;
    request.page = m_paging.page();
    request.nextPageToken = m_paging.token();
    request.category = filledArgument(1);
    std::optional<QString> key;
    // Pinterest's key comes from the settings instead of the tab arguments.
    if (needsKeyArgument())
        key = filledArgument(1);
    else if (provider == pinterest)
        key = Config::pinterestAccessToken();
    m_client->requestItems(*identifier, key, request, providerObject, this, std::move(completion));
}

void SocialViewController::handleResults(bool success, const std::optional<SocialItems> &items,
                                         const std::optional<QString> &nextPageToken)
{
    // pageAnswered is told whether the page succeeded and whether posts are already shown, and
    // this happens even for a failure that returns below.
    pageAnswered(success, !m_items.isEmpty());
    // A failed page keeps the token: the next try asks for the same page again.
    if (!success || !items)
        return;
    m_items.append(*items);
    // Every feed ends on an empty page, and on one without a next token (a tweet page's token is
    // the id of its last tweet, so only a page of tweets without ids has none).
    m_paging.advance(items->size(), items->isEmpty() ? std::nullopt : nextPageToken);
    if (!m_paging.canLoadMore())
        setFooterHidden(true);
    collectionView()->reloadData();
}

void SocialViewController::resetItems()
{
    m_items.clear();
    // Cached sizes belong to the posts that were at those index paths, so they go together with
    // the items.
    forgetSizes();
    m_paging.reset();
    setFooterHidden(false);
}

void SocialViewController::refreshCalled()
{
    resetItems();
    // The grid is reloaded before the request, so it empties at once and no cell reads a cleared
    // post.
    collectionView()->reloadData();
    loadData();
}

int SocialViewController::numberOfItemsInSection(platform::CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return int(m_items.size());
}

void SocialViewController::configureCell(platform::CollectionViewCell *cell, const IndexPath &indexPath)
{
    auto *socialCell = qobject_cast<SocialCell *>(cell);
    if (!socialCell)
        return;
    // The width goes in before the item, because the cell works out its picture height while it is
    // being filled.
    socialCell->sizeWithWidth = cellWidth();
    socialCell->setItem(m_items.at(indexPath.item));
    socialCell->navigationController = navigationController();
}

platform::CollectionViewCell *SocialViewController::cellForItemAt(platform::CollectionView *view,
                                                                  const IndexPath &indexPath)
{
    platform::CollectionViewCell *cell = view->dequeueReusableCell(SocialCell::identifier, indexPath);
    configureCell(cell, indexPath);
    // Showing the last cell asks for the next page. With 20 posts, showing item 19 calls loadData
    // if m_paging can still load more.
    if (indexPath.item == m_items.size() - 1 && m_paging.canLoadMore())
        loadData();
    return cell;
}

std::optional<QSize> SocialViewController::sizeForItemAt(platform::CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    return measuredSize(indexPath, SocialCell::identifier,
                        [this](platform::CollectionViewCell *cell, const IndexPath &path) {
                            // Measuring fills the prototype through the same configureCell, so it
                            // gets the same width and post as the shown cell.
                            configureCell(cell, path);
                        });
}

void SocialViewController::didSelectItemAt(platform::CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    if (indexPath.item < 0 || indexPath.item >= m_items.size())
        return;
    // Indexes out of range returned above. A video that passes webAddress wins over pictures, and
    // a post with neither does nothing.
    const SocialItem &item = *m_items.at(indexPath.item);
    if (const auto video = webAddress(item.videoUrl)) {
        playVideo(*video);
        return;
    }
    if (const QStringList pictures = item.imageUrls.value_or(QStringList()); !pictures.isEmpty())
        showPictures(pictures);
}

void SocialViewController::playVideo(const QString &address)
{
    auto *playerScreen = new platform::MediaPlayerViewController;
    platform::MediaPlayer *player = platform::MediaPlayer::create();
    player->setSource(QUrl(address, QUrl::StrictMode));
    playerScreen->setPlayer(player);
    // The guarded pointer lets the presentation callback skip play when the player is gone before
    // presenting finishes.
    QPointer<platform::MediaPlayer> started(player);
    present(playerScreen, true, [started] {
        if (started)
            started->play();
    });
}

void SocialViewController::showPictures(const QStringList &addresses)
{
    QList<QUrl> pictures;
    pictures.reserve(addresses.size());
    // Each address is parsed strictly; the gallery gets the URLs in the post's order.
    for (const QString &address : addresses)
        pictures.append(QUrl(address, QUrl::StrictMode));
    platform::Gallery::present(this, new platform::Gallery(pictures));
}
