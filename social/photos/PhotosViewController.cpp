#include "social/photos/PhotosViewController.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/Gallery.h"
#include "social/photos/FlickrProvider.h"
#include "social/photos/PhotoCell.h"
#include "social/photos/TumblrProvider.h"
#include "social/photos/WordpressProvider.h"

using platform::CollectionView;
using platform::IndexPath;

namespace {

constexpr double estimateWidth = 125.0;

// The address the gallery shows for a photo: its full-size one, taken as it came (already
// encoded addresses stay as they are), when it is a web address.
std::optional<QUrl> galleryAddress(const Photo &photo)
{
    if (!photo.url_full)
        return std::nullopt;
    const QUrl address(*photo.url_full, QUrl::TolerantMode);
    return platform::UrlPolicy::isWebUrl(address) ? std::optional<QUrl>(address) : std::nullopt;
}

} // namespace

PhotosViewController::PhotosViewController(QObject *parent)
    : GridListViewController(parent)
{
    metrics.estimateWidth = estimateWidth;
}

void PhotosViewController::viewDidLoad()
{
    GridListViewController::viewDidLoad();
    collectionView()->registerCell(PhotoCell::identifier, [] { return new PhotoCell; });
    m_client.emplace();
    setupRefresh();
    loadData();
}

PhotosClient::Provider PhotosViewController::provider() const
{
    if (isTumblr)
        return std::make_shared<TumblrProvider>();
    if (isWordpress)
        return std::make_shared<WordpressProvider>();
    return std::make_shared<FlickrProvider>();
}

void PhotosViewController::loadData()
{
    const std::optional<int> generation = m_client ? m_paging.beginRequest() : std::nullopt;
    if (!generation)
        return;
    m_client->requestPhotos(provider(), params.value_or(QStringList()), m_paging.page(), this,
                            [this, generation = *generation](bool success, const std::optional<QList<Photo>> &photos) {
                                if (m_paging.finishRequest(generation))
                                    handleResults(success, photos);
                            });
}

void PhotosViewController::handleResults(bool success, const std::optional<QList<Photo>> &photos)
{
    pageAnswered(success, !m_items.isEmpty());
    if (!success || !photos)
        return;
    // A photo without an address keeps its place as an empty cell: every page that brings photos
    // adds cells, so the last of them asks for the next page, and only an empty page ends the grid.
    m_paging.advance(photos->size());
    m_items.append(*photos);
    if (photos->isEmpty())
        setFooterHidden(true);
    collectionView()->reloadData();
}

void PhotosViewController::resetItems()
{
    m_items.clear();
    m_paging.reset();
    setFooterHidden(false);
}

void PhotosViewController::refreshCalled()
{
    resetItems();
    collectionView()->reloadData();
    loadData();
}

int PhotosViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

platform::CollectionViewCell *PhotosViewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    auto *cell = view->dequeueReusableCellAs<PhotoCell>(PhotoCell::identifier, indexPath);
    cell->setPhoto(m_items.at(indexPath.item));
    if (indexPath.item == m_items.size() - 1 && m_paging.canLoadMore())
        loadData();
    return cell;
}

std::optional<QSize> PhotosViewController::sizeForItemAt(CollectionView *, const IndexPath &)
{
    const int side = cellWidth();
    return QSize(side, side);
}

std::optional<int> PhotosViewController::minimumInteritemSpacingForSectionAt(CollectionView *view, int)
{
    return metrics.justifiedSpacing(view, cellWidth());
}

std::optional<int> PhotosViewController::minimumLineSpacingForSectionAt(CollectionView *view, int section)
{
    return minimumInteritemSpacingForSectionAt(view, section);
}

void PhotosViewController::didSelectItemAt(CollectionView *, const IndexPath &indexPath)
{
    // The gallery leaves out photos it cannot show, so it starts at the tapped photo's place
    // among those it shows. A photo it cannot show (a grey square) opens nothing, rather than
    // a neighbour's picture.
    QList<QUrl> pictures;
    std::optional<qsizetype> start;
    for (int index = 0; index < m_items.size(); ++index) {
        const std::optional<QUrl> address = galleryAddress(m_items.at(index));
        if (!address)
            continue;
        if (index == indexPath.item)
            start = pictures.size();
        pictures.append(*address);
    }
    if (!start)
        return;
    auto *gallery = new platform::Gallery(pictures);
    gallery->setCurrentIndex(int(*start));
    platform::Gallery::present(this, gallery);
}
