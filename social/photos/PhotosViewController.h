#pragma once

#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/TabArguments.h"
#include "social/photos/PhotosClient.h"

#include <QList>
#include <optional>

// The screen of a "tumblr", "flickr" or "wordpress_images" tab: a paged, refreshable grid of
// square thumbnails; a tap opens the full-size pictures in the gallery. The factory sets the
// flags that name the source; the tab's arguments go to its provider.
class PhotosViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit PhotosViewController(QObject *parent = nullptr);

    bool isTumblr = false;    // a Tumblr source (tested first)
    bool isWordpress = false; // images from WordPress posts; neither flag: Flickr

    // The photos the grid shows, in the order received.
    const QList<Photo> &items() const { return m_items; }
    qint64 page() const { return m_paging.page(); }
    bool canLoadMore() const { return m_paging.canLoadMore(); }

    void refreshCalled() override;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    // Squares of whole points leave a few over in a row: they widen the gaps, as in a justified
    // row, and the rows keep the same gap.
    std::optional<int> minimumInteritemSpacingForSectionAt(platform::CollectionView *view, int section) override;
    std::optional<int> minimumLineSpacingForSectionAt(platform::CollectionView *view, int section) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    PhotosClient::Provider provider() const;
    void loadData();
    void handleResults(bool success, const std::optional<QList<Photo>> &photos);
    void resetItems();

    PagedListState m_paging;
    QList<Photo> m_items;
    std::optional<PhotosClient> m_client;
};
